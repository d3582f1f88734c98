import { describe, expect, it } from 'vitest';
import { EXPONENTS, LOGARITHMES, produitGf } from './produitGf';

/** Shift-and-add multiplication reduced by 0x11D, independent of the tables. */
function produitLent(a: number, b: number): number {
  let resultat = 0;
  for (let x = a, y = b; y > 0; y >>= 1) {
    if (y & 1) resultat ^= x;
    x <<= 1;
    if (x & 0x100) x ^= 0x11d;
  }
  return resultat;
}

describe('EXPONENTS and LOGARITHMES', () => {
  it.each<[number, number]>([
    [0, 1],
    [1, 2],
    [7, 128],
    [8, 29],
    [9, 58],
    [254, 142],
    [255, 1],
    [263, 29],
  ])('α^%i is %i', (i, attendu) => {
    expect(EXPONENTS[i]).toBe(attendu);
  });

  it('repeats the 255 powers so a sum of two logarithms needs no reduction', () => {
    expect(EXPONENTS).toHaveLength(512);
    for (let i = 0; i + 255 < 512; i++) expect(EXPONENTS[i + 255]).toBe(EXPONENTS[i]);
  });

  it('gives every non-zero element once among the first 255 powers (α is primitive)', () => {
    expect(new Set(EXPONENTS.subarray(0, 255)).size).toBe(255);
    expect(EXPONENTS.subarray(0, 255)).not.toContain(0);
  });

  it('makes logarithm and exponent inverse to each other', () => {
    for (let x = 1; x < 256; x++) expect(EXPONENTS[LOGARITHMES[x]!]).toBe(x);
    for (let i = 0; i < 255; i++) expect(LOGARITHMES[EXPONENTS[i]!]).toBe(i);
  });
});

describe('produitGf', () => {
  it.each([0, 1, 2, 29, 255])('is 0 when either factor is 0 (other factor %i)', (x) => {
    expect(produitGf(0, x)).toBe(0);
    expect(produitGf(x, 0)).toBe(0);
  });

  it('agrees with shift-and-add multiplication for every pair', () => {
    for (let a = 0; a < 256; a++) {
      for (let b = 0; b < 256; b++) {
        if (produitGf(a, b) !== produitLent(a, b)) expect([a, b, produitGf(a, b)]).toEqual([a, b, produitLent(a, b)]);
      }
    }
  });
});
