import { describe, expect, it } from 'vitest';
import { formaterNombreSaisie, lireNombreSaisie } from './lireNombreSaisie';
import type { TypeChamp } from './types';

describe('formaterNombreSaisie', () => {
  it.each<[unknown, TypeChamp, boolean, string]>([
    [2800000, 'montant', false, '2 800 000'],
    [2800000, 'montant', true, '2800000'],
    ['2 800 000', 'montant', true, '2 800 000'],
    [undefined, 'montant', false, ''],
    [null, 'entier', false, ''],
    ['', 'decimal', true, ''],
    [0, 'entier', false, '0'],
    [-1234.9, 'entier', false, '-1 234'],
    [-0.5, 'montant', false, '0'],
    ['25\u00a0000', 'montant', false, '25 000'],
    ['12,5', 'entier', false, '12'],
    ['douze', 'entier', false, 'douze'],
    ['   ', 'entier', false, '   '],
    [1234.5, 'decimal', false, '1 234,5'],
    [-1234567.123456, 'decimal', false, '-1 234 567,1235'],
    ['10,25', 'decimal', false, '10,25'],
    [-0.00001, 'decimal', false, '0'],
  ])('shows %j (%s, focus %s) as %j', (valeur, type, focus, attendu) => {
    expect(formaterNombreSaisie(valeur, type, focus)).toBe(attendu);
  });
});

describe('lireNombreSaisie', () => {
  it.each<[string, boolean, number | '']>([
    ['25 000', false, 25000],
    ['25\u00a0000', false, 25000],
    ['25\u202f000', false, 25000],
    ['12,5', false, 125],
    ['12.5', false, 125],
    ['10,5', true, 10.5],
    ['10.5', true, 10.5],
    ['-300', false, -300],
    ['1 234 FCFA', false, 1234],
    ['', false, ''],
    ['   ', true, ''],
    ['-', false, ''],
    ['.', true, ''],
    ['-,', true, ''],
    ['abc', true, ''],
    ['1-2', false, ''],
    ['1.2.3', true, ''],
    ['1,2,3', true, 1.23],
    ['0', false, 0],
  ])('reads %j (decimals %s) as %j', (texte, decimales, attendu) => {
    expect(lireNombreSaisie(texte, decimales)).toBe(attendu);
  });

  it.each([[2800000], [0], [-45], [123456789]])('reads back what an unfocused whole input shows for %i', (n) => {
    expect(lireNombreSaisie(formaterNombreSaisie(n, 'montant', false), false)).toBe(n);
  });

  it.each([[1234.5], [-0.25], [98765.4321]])('reads back what an unfocused decimal input shows for %d', (n) => {
    expect(lireNombreSaisie(formaterNombreSaisie(n, 'decimal', false), true)).toBe(n);
  });
});
