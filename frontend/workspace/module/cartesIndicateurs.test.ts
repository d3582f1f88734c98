import { describe, expect, it } from 'vitest';
import { BUDGET, CEREMONIES, INVITES } from '../../model/catalogue/catalogue';
import type { DefinitionModule, Valeurs } from '../../model/types';
import { baseIndicateurs, cartesIndicateurs, ligneCompte } from './cartesIndicateurs';
import { ficheStockee, fichesExemples } from '../../testing/fichesExemples';
import { TOUS, listeVisible } from './listeVisible';

const exemples = fichesExemples(CEREMONIES);
const ordinaire = ficheStockee(
  CEREMONIES,
  { code_ceremonie: 'CER-2026-0001', montant_attendu: 1000000, montant_verse: 400000, statut: 'Réalisé' },
  { id: 'reelle-1' },
);

describe('baseIndicateurs', () => {
  it.each<[string, Valeurs[], Valeurs[]]>([
    ['only samples: the samples', exemples, exemples],
    ['samples and one ordinary record: the ordinary record', [...exemples, ordinaire], [ordinaire]],
    ['no sample: everything', [ordinaire], [ordinaire]],
    ['nothing: nothing', [], []],
  ])('%s', (_cas, visibles, attendus) => {
    expect(baseIndicateurs(visibles)).toEqual(attendus);
  });
});

describe('cartesIndicateurs', () => {
  it('shows the samples figures while only samples are visible', () => {
    expect(cartesIndicateurs(CEREMONIES, exemples, 'FCFA')).toEqual([
      { libelle: 'Total encaissé', valeur: '6 700 000 FCFA' },
      { libelle: 'Reste à recouvrer', valeur: '4 550 000 FCFA' },
      { libelle: 'Cérémonies (Confirmé)', valeur: '1' },
      { libelle: 'Total cérémonies', valeur: '3' },
    ]);
  });

  it('ignores the samples once an ordinary record is visible', () => {
    expect(cartesIndicateurs(CEREMONIES, [...exemples, ordinaire], 'CDF').map((carte) => carte.valeur)).toEqual([
      '400 000 CDF',
      '600 000 CDF',
      '0',
      '1',
    ]);
  });

  it('follows the search and the status filter through the visible list', () => {
    const criteres = { recherche: 'mairie', filtreStatut: TOUS, colonne: null, sens: 'desc' as const };
    const visibles = listeVisible([...exemples, ordinaire], CEREMONIES, criteres);
    expect(cartesIndicateurs(CEREMONIES, visibles, 'FCFA').map((carte) => carte.valeur)).toEqual([
      '650 000 FCFA',
      '300 000 FCFA',
      '0',
      '1',
    ]);
  });

  it('budget: entries, outflows and net balance of the samples', () => {
    expect(cartesIndicateurs(BUDGET, fichesExemples(BUDGET), 'FCFA').map((carte) => carte.valeur)).toEqual([
      '4 950 000 FCFA',
      '1 500 000 FCFA',
      '3 450 000 FCFA',
      '2',
    ]);
  });

  it.each<[string, Partial<DefinitionModule['indicateurs'][number]>, string]>([
    ['an amount takes the currency', { estMontant: true, unite: 'places' }, '16 CDF'],
    ['a unit follows the number after one space', { estMontant: false, unite: 'places' }, '16 places'],
    ['without a unit, the bare number', { estMontant: false }, '16'],
    ['an empty unit adds nothing', { estMontant: false, unite: '' }, '16'],
  ])('%s', (_cas, reglage, attendu) => {
    const places: DefinitionModule = {
      ...INVITES,
      indicateurs: [
        {
          libelle: 'Places',
          formule: (fiches) => fiches.reduce((total, fiche) => total + Number(fiche['quantite']), 0),
          estMontant: false,
          ...reglage,
        },
      ],
    };
    expect(cartesIndicateurs(places, fichesExemples(INVITES), 'CDF')).toEqual([{ libelle: 'Places', valeur: attendu }]);
  });
});

describe('ligneCompte', () => {
  it.each<[string, Valeurs[], boolean, string]>([
    ['none', [], true, '0 élément'],
    ['one ordinary record', [ordinaire], true, '1 élément'],
    ['two records', [ordinaire, { ...ordinaire, id: 'reelle-2' }], true, '2 éléments'],
    ['one sample', exemples.slice(0, 1), true, '1 élément (exemples)'],
    ['only samples', exemples, true, '3 éléments (exemples)'],
    ['samples and an ordinary record', [...exemples, ordinaire], true, '4 éléments'],
    ['read-only', [ordinaire], false, '1 élément · Lecture seule'],
    ['read-only with nothing visible', [], false, '0 élément · Lecture seule'],
    ['read-only samples', exemples, false, '3 éléments (exemples) · Lecture seule'],
  ])('%s', (_cas, visibles, peutEcrire, attendu) => {
    expect(ligneCompte(visibles, peutEcrire)).toBe(attendu);
  });

  it.each([
    [true, 'Lecture en cours…'],
    [false, 'Lecture en cours… · Lecture seule'],
  ])('during the first read gives no count (can write: %s)', (peutEcrire, attendu) => {
    expect(ligneCompte([], peutEcrire, true)).toBe(attendu);
  });
});
