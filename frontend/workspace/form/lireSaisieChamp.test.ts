import { describe, expect, it } from 'vitest';
import type { TypeChamp } from '../../model/types';
import { estSaisieNumerique, lireSaisieChamp, texteChampCalcule } from './lireSaisieChamp';

describe('numeric inputs of the form', () => {
  it.each<[TypeChamp | undefined, boolean]>([
    ['entier', true],
    ['montant', true],
    ['decimal', true],
    ['calcule', false],
    ['texte', false],
    [undefined, false],
  ])('%s is numeric: %s', (type, attendu) => {
    expect(estSaisieNumerique(type)).toBe(attendu);
  });

  it.each<[TypeChamp, string, number | '']>([
    ['entier', '12,5', 125],
    ['montant', '25 000', 25000],
    ['montant', '-5', -5],
    ['decimal', '10,5', 10.5],
    ['decimal', '10.5', 10.5],
    ['entier', '1-2', ''],
    ['decimal', '', ''],
  ])('%s: %j stores %j', (type, texte, attendu) => {
    expect(lireSaisieChamp(type, texte)).toBe(attendu);
  });

  it.each([
    [850000, 'FCFA', '850 000 FCFA'],
    [0, 'FCFA', '0 FCFA'],
    [14500, 'CDF', '14 500 CDF'],
    ['texte', 'FCFA', 'texte'],
    [undefined, 'FCFA', ''],
  ])('computed %j with %s shows %j', (valeur, devise, attendu) => {
    expect(texteChampCalcule(valeur, devise)).toBe(attendu);
  });
});
