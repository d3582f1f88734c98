import { describe, expect, it } from 'vitest';
import { invitesDuPlan, planInitial, plansCeremonies } from './plansCeremonies';

const fiches = [
  { id: '1', code_ceremonie: 'QZV-2026-003' },
  { id: '2', code_ceremonie: 'QZV-2026-001' },
  { id: '3', code_ceremonie: ' QZV-2026-003 ' },
  { id: '4' },
];

describe('plansCeremonies', () => {
  it('gives one plan per ceremony code, guests without a code in a plan of their own', () => {
    expect(plansCeremonies(fiches)).toEqual([
      { code: '', nombre: 1 },
      { code: 'QZV-2026-001', nombre: 1 },
      { code: 'QZV-2026-003', nombre: 2 },
    ]);
    expect(invitesDuPlan(fiches, 'QZV-2026-003').map((f) => f.id)).toEqual(['1', '3']);
  });

  it('opens the plan asked for while it exists, else the one with most guests', () => {
    const plans = plansCeremonies(fiches);
    expect(planInitial(plans, 'QZV-2026-001')).toBe('QZV-2026-001');
    expect(planInitial(plans, 'QZV-2026-999')).toBe('QZV-2026-003');
    expect(planInitial([])).toBe('');
  });
});
