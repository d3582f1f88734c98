// @vitest-environment jsdom
import { beforeEach, describe, expect, it } from 'vitest';
import { CAPACITE_DEFAUT, CLE_CAPACITES, capaciteValide, ecrireCapacite, lireCapacite } from './capacitePlan';

describe('capacitePlan', () => {
  beforeEach(() => localStorage.clear());

  it.each([
    [8, 8],
    ['12', 12],
    [0, undefined],
    [-3, undefined],
    [2.5, undefined],
    ['', undefined],
    ['dix', undefined],
    [501, undefined],
    [null, undefined],
  ])('reads %j as %j seats', (valeur, attendu) => {
    expect(capaciteValide(valeur)).toBe(attendu);
  });

  it('keeps one capacity per plan, 10 seats until set, and ignores what is not a capacity', () => {
    expect(lireCapacite('QZV-2026-003')).toBe(CAPACITE_DEFAUT);
    expect(ecrireCapacite('QZV-2026-003', '8')).toBe(8);
    expect(ecrireCapacite('QZV-2026-001', 0)).toBeUndefined();
    expect(lireCapacite('QZV-2026-003')).toBe(8);
    expect(lireCapacite('QZV-2026-001')).toBe(CAPACITE_DEFAUT);
    localStorage.setItem(CLE_CAPACITES, '{"QZV-2026-003":"beaucoup"}');
    expect(lireCapacite('QZV-2026-003')).toBe(CAPACITE_DEFAUT);
    localStorage.setItem(CLE_CAPACITES, 'pas du json');
    expect(lireCapacite('QZV-2026-003')).toBe(CAPACITE_DEFAUT);
  });
});
