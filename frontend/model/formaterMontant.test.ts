import { describe, expect, it } from 'vitest';
import { formaterMontant } from './formaterMontant';

describe('formaterMontant', () => {
  it.each([
    [2800000, undefined, '2 800 000 FCFA'],
    [-1500, undefined, '-1 500 FCFA'],
    ['', undefined, '0 FCFA'],
    [undefined, undefined, '0 FCFA'],
    [null, undefined, '0 FCFA'],
    [14500, 'CDF', '14 500 CDF'],
    [1234567.5, undefined, '1 234 568 FCFA'],
    ['abc', undefined, '0 FCFA'],
    [-999.4, 'CDF', '-999 CDF'],
    [2.5, undefined, '3 FCFA'],
    [-2.5, undefined, '-2 FCFA'],
    [-0.4, undefined, '0 FCFA'],
    [999, undefined, '999 FCFA'],
    [1000, undefined, '1 000 FCFA'],
    ['  4100000 ', undefined, '4 100 000 FCFA'],
    [Number.NaN, undefined, '0 FCFA'],
    [Number.POSITIVE_INFINITY, undefined, '0 FCFA'],
    [1e21, 'XAF', '1 000 000 000 000 000 000 000 XAF'],
  ])('writes %j with %j as %j', (valeur, devise, attendu) => {
    expect(formaterMontant(valeur, devise)).toBe(attendu);
  });
});
