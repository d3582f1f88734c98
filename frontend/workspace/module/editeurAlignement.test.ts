import { describe, expect, it } from 'vitest';
import { alignementVide, compterPersonnalisations, type AlignementModule } from '../../documents/identity/alignementCellule';
import { CEREMONIES } from '../../model/catalogue/ceremonies';
import type { Valeurs } from '../../model/types';
import { fichesExemples } from '../../testing/fichesExemples';
import {
  appliquerChoix,
  cibleCellule,
  cibleEntete,
  libelleCible,
  premiereCible,
  valeursSurlignees,
  type ChoixAlignement,
  type CibleAlignement,
  type PorteeAlignement,
} from './editeurAlignement';

const [C1, C2] = fichesExemples(CEREMONIES) as [Valeurs, Valeurs];
const id2 = String(C2['id']);
const budget = 'montant_attendu';
const libelleBudget = CEREMONIES.champs.find((champ) => champ.cle === budget)!.libelle;

describe('alignment targets', () => {
  it('reads a target as the bar shows it', () => {
    expect(libelleCible(CEREMONIES, null)).toBe('Cliquez sur une cellule du tableau');
    expect(libelleCible(CEREMONIES, cibleEntete(budget))).toBe(`En-tête · ${libelleBudget}`);
    // Rows count from 1 in the visible list.
    expect(libelleCible(CEREMONIES, cibleCellule(C2, budget, 1))).toBe(`Ligne 2 · ${libelleBudget}`);
  });

  it('starts on the first column of the first visible record, or nowhere on an empty list', () => {
    expect(premiereCible(CEREMONIES, [C2, C1])).toEqual({ ligneId: id2, cle: CEREMONIES.colonnes[0], index: 1 });
    expect(premiereCible(CEREMONIES, [])).toBeNull();
    expect(premiereCible({ ...CEREMONIES, colonnes: [] }, [C1])).toBeNull();
  });
});

describe('alignment choices', () => {
  const cellule = cibleCellule(C2, budget, 1);
  const entete = cibleEntete(budget);
  // [case, start, target, scope, choice, expected preferences]
  it.each<[string, AlignementModule, CibleAlignement | null, PorteeAlignement, ChoixAlignement, AlignementModule]>([
    [
      'margins without a target set the global density',
      alignementVide(),
      null,
      'cellule',
      { pad: 'confort' },
      { densiteGlobale: 'confort', colonnes: {}, cellules: {} },
    ],
    ['a horizontal choice without a target changes nothing', alignementVide(), null, 'cellule', { h: 'right' }, alignementVide()],
    [
      'column scope merges into the column entry',
      { densiteGlobale: 'normal', colonnes: { [budget]: { v: 'top' } }, cellules: {} },
      cellule,
      'colonne',
      { h: 'center' },
      { densiteGlobale: 'normal', colonnes: { [budget]: { v: 'top', h: 'center' } }, cellules: {} },
    ],
    [
      'cell scope merges into that cell only',
      { densiteGlobale: 'normal', colonnes: {}, cellules: { [`${id2}::${budget}`]: { h: 'left' } } },
      cellule,
      'cellule',
      { pad: 'compact' },
      { densiteGlobale: 'normal', colonnes: {}, cellules: { [`${id2}::${budget}`]: { h: 'left', pad: 'compact' } } },
    ],
    [
      'a header in cell scope keys the header row',
      alignementVide(),
      entete,
      'cellule',
      { v: 'bottom' },
      { densiteGlobale: 'normal', colonnes: {}, cellules: { [`__header__::${budget}`]: { v: 'bottom' } } },
    ],
  ])('%s', (_cas, depart, cible, portee, choix, attendu) => {
    expect(appliquerChoix(depart, cible, portee, choix)).toEqual(attendu);
  });

  it('highlights the effective alignment of the target: cell, then column, then the defaults', () => {
    let valeur = appliquerChoix(alignementVide(), cellule, 'colonne', { h: 'center', pad: 'confort' } as ChoixAlignement);
    valeur = appliquerChoix(valeur, cellule, 'cellule', { v: 'top' });
    // Amounts default to the right; the column's centre wins over it, the cell's top over middle.
    expect(valeursSurlignees(CEREMONIES, alignementVide(), cellule)).toEqual({ h: 'right', v: 'middle', pad: 'normal' });
    expect(valeursSurlignees(CEREMONIES, valeur, cellule)).toEqual({ h: 'center', v: 'top', pad: 'confort' });
    // Another row of the same column has only the column's entry.
    expect(valeursSurlignees(CEREMONIES, valeur, cibleCellule(C1, budget, 0))).toEqual({
      h: 'center',
      v: 'middle',
      pad: 'confort',
    });
    expect(compterPersonnalisations(valeur)).toBe(2);
  });

  it('highlights left, middle and the density when nothing is targeted', () => {
    const dense = appliquerChoix(alignementVide(), null, 'cellule', { pad: 'compact' });
    expect(valeursSurlignees(CEREMONIES, dense, null)).toEqual({ h: 'left', v: 'middle', pad: 'compact' });
  });
});
