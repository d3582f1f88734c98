import { describe, expect, it } from 'vitest';
import { genererCode } from './genererCode';

describe('genererCode', () => {
  it.each([
    ['CER', new Date(2026, 5, 1, 12, 0, 0, 427), 'CER-2026-'],
    ['INV', new Date(2027, 0, 1, 0, 0, 0, 0), 'INV-2027-'],
  ])('joins %s, the year and the last four digits of the epoch milliseconds', (prefixe, maintenant, debut) => {
    const attendu = debut + String(maintenant.getTime()).slice(-4);
    expect(genererCode(prefixe, maintenant)).toBe(attendu);
  });

  it('keeps leading zeros of the last four digits', () => {
    const maintenant = new Date(Date.UTC(2026, 0, 1, 0, 0, 0, 0) + 7);
    expect(genererCode('CAI', maintenant)).toMatch(/^CAI-20(25|26)-0007$/);
  });

  it('repeats the same code a whole number of ten-second periods later, and differs otherwise', () => {
    const t = new Date(2026, 2, 3, 10, 0, 0, 123).getTime();
    expect(genererCode('PRE', new Date(t + 30_000))).toBe(genererCode('PRE', new Date(t)));
    expect(genererCode('PRE', new Date(t + 1))).not.toBe(genererCode('PRE', new Date(t)));
  });

  it('uses the clock when none is given', () => {
    expect(genererCode('DOT')).toMatch(/^DOT-\d{4}-\d{4}$/);
  });
});
