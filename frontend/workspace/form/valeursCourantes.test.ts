import { describe, expect, it } from 'vitest';
import { CEREMONIES, DOT_LOGISTIQUE, INVITES, PRESTATAIRES } from '../../model/catalogue/catalogue';
import type { DefinitionModule, Valeurs } from '../../model/types';
import { champsVisibles, valeursCourantes } from './valeursCourantes';
import { valeursNouvelleFiche } from './valeursNouvelleFiche';

const MAINTENANT = new Date(2026, 10, 20, 9, 30);

function nouvelle(definition: DefinitionModule): Valeurs {
  return valeursNouvelleFiche(definition, { modeFormation: false, stockage: null, maintenant: MAINTENANT });
}

/** Types the given changes one after the other, as a new record, without storage. */
function taper(definition: DefinitionModule, changements: readonly [string, Valeurs[string]][]): Valeurs {
  let valeurs = nouvelle(definition);
  for (const [cle, valeur] of changements) {
    valeurs = { ...valeurs, [cle]: valeur };
  }
  return valeursCourantes(definition, valeurs);
}

describe('computed fields follow every change', () => {
  it('a new ceremony shows a balance of 0 before anything is typed', () => {
    expect(valeursCourantes(CEREMONIES, nouvelle(CEREMONIES))['reste_a_payer']).toBe(0);
  });

  it.each<[string, [string, Valeurs[string]][], number]>([
    ['budget only', [['montant_attendu', 2800000]], 2800000],
    [
      'budget then financed',
      [
        ['montant_attendu', 2800000],
        ['montant_verse', 1950000],
      ],
      850000,
    ],
    [
      'financed above budget is clamped at 0',
      [
        ['montant_attendu', 500],
        ['montant_verse', 800],
      ],
      0,
    ],
    [
      'clearing the budget',
      [
        ['montant_attendu', 2800000],
        ['montant_verse', 100],
        ['montant_attendu', ''],
      ],
      0,
    ],
  ])('ceremony, %s', (_cas, changements, reste) => {
    expect(taper(CEREMONIES, changements)['reste_a_payer']).toBe(reste);
  });

  it.each<[string, [string, Valeurs[string]][], number, number]>([
    [
      'quantity × tariff',
      [
        ['quantite', 250],
        ['prix_unitaire', 12000],
      ],
      3000000,
      3000000,
    ],
    [
      'minus deposits',
      [
        ['quantite', 250],
        ['prix_unitaire', 12000],
        ['montant_verse', 1500000],
      ],
      3000000,
      1500000,
    ],
    [
      'deposits above the contract are clamped at 0',
      [
        ['quantite', 1],
        ['prix_unitaire', 1000],
        ['montant_verse', 5000],
      ],
      1000,
      0,
    ],
    [
      'a changed quantity moves both',
      [
        ['quantite', 2],
        ['prix_unitaire', 350000],
        ['montant_verse', 300000],
        ['quantite', 3],
      ],
      1050000,
      750000,
    ],
    [
      'no tariff yet',
      [
        ['quantite', 4],
        ['montant_verse', 10],
      ],
      0,
      0,
    ],
  ])('contract, %s', (_cas, changements, montant, reste) => {
    const courantes = taper(PRESTATAIRES, changements);
    expect(courantes['montant_total']).toBe(montant);
    expect(courantes['reste_a_payer']).toBe(reste);
  });

  it.each<[DefinitionModule, string, [string, Valeurs[string]][], number]>([
    [
      INVITES,
      'montant_total',
      [
        ['quantite', 6],
        ['prix_unitaire', 20000],
      ],
      120000,
    ],
    [
      DOT_LOGISTIQUE,
      'valeur_stock',
      [
        ['quantite_stock', 45],
        ['prix_unitaire', 14500],
      ],
      652500,
    ],
  ])('%#: %s', (definition, cle, changements, attendu) => {
    expect(taper(definition, changements)[cle]).toBe(attendu);
  });

  it('current values leave the form values untouched', () => {
    const valeurs = { ...nouvelle(CEREMONIES), montant_attendu: 10 };
    valeursCourantes(CEREMONIES, valeurs);
    expect(valeurs).not.toHaveProperty('reste_a_payer');
  });
});

describe('visible fields', () => {
  const AVEC_CONDITION: DefinitionModule = {
    ...CEREMONIES,
    champs: [
      { cle: 'montant', libelle: 'Montant', type: 'montant' },
      { cle: 'double', libelle: 'Double', type: 'calcule', calcule: (v) => Number(v['montant'] ?? 0) * 2 },
      { cle: 'motif_gros', libelle: 'Motif', type: 'texte', afficheSi: (v) => Number(v['double']) > 100 },
      { cle: 'note', libelle: 'Note', type: 'texte' },
    ],
  };

  it.each([
    [10, ['montant', 'double', 'note']],
    [51, ['montant', 'double', 'motif_gros', 'note']],
  ])('montant %s shows %j (the condition reads the computed result)', (montant, attendus) => {
    const courantes = valeursCourantes(AVEC_CONDITION, { montant });
    expect(champsVisibles(AVEC_CONDITION, courantes).map((c) => c.cle)).toEqual(attendus);
  });

  it('a catalogue module shows all its fields', () => {
    expect(champsVisibles(CEREMONIES, nouvelle(CEREMONIES))).toHaveLength(CEREMONIES.champs.length);
  });
});
