import { describe, expect, it } from 'vitest';
import { echelle, nombreCompact } from './echelle';

describe('echelle', () => {
  it.each([
    ['nothing', 0, 1, [0, 1]],
    ['a negative or broken figure', Number.NaN, 1, [0, 1]],
    ['one seat', 1, 1, [0, 0.25, 0.5, 0.75, 1]],
    ['7 guests', 7, 8, [0, 2, 4, 6, 8]],
    ['the largest sample budget', 7_500_000, 8_000_000, [0, 2_000_000, 4_000_000, 6_000_000, 8_000_000]],
    ['a round figure', 100, 100, [0, 25, 50, 75, 100]],
    ['20,000 records of 1 000 000', 2e10, 2e10, [0, 5e9, 1e10, 1.5e10, 2e10]],
  ])('scales %s', (_cas, plusGrand, max, graduations) => {
    const e = echelle(plusGrand);
    expect(e.max).toBe(max);
    expect(e.graduations).toEqual(graduations);
    expect(e.max).toBeGreaterThanOrEqual(Number.isFinite(plusGrand) ? plusGrand : 0);
    expect(e.graduations.at(-1)).toBe(e.max);
    expect(e.graduations.length).toBeLessThanOrEqual(6);
  });

  it.each([
    [0, '0'],
    [750, '750'],
    [2500, '2,5 k'],
    [7_500_000, '7,5 M'],
    [1_250_000_000, '1,3 Md'],
  ])('writes %d as %s', (valeur, texte) => {
    expect(nombreCompact(valeur)).toBe(texte);
  });
});
