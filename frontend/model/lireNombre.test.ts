import { describe, expect, it } from 'vitest';
import { lireNombre } from './lireNombre';

describe('lireNombre', () => {
  it.each<[unknown, number]>([
    [42, 42],
    [-7.5, -7.5],
    ['1500', 1500],
    [' 12.5 ', 12.5],
    ['', 0],
    ['  ', 0],
    [undefined, 0],
    [null, 0],
    ['abc', 0],
    ['12abc', 0],
    [true, 0],
    [Number.NaN, 0],
    [Number.NEGATIVE_INFINITY, 0],
  ])('reads %j as %d', (valeur, attendu) => {
    expect(lireNombre(valeur)).toBe(attendu);
  });
});
