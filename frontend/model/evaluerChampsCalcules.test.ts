import { describe, expect, it } from 'vitest';
import { CATALOGUE } from './catalogue/catalogue';
import { evaluerChampsCalcules } from './evaluerChampsCalcules';
import { lireNombre } from './lireNombre';
import type { DefinitionModule, Valeurs } from './types';

const chaine: DefinitionModule = {
  id: 'essai',
  nom: 'Essai',
  icone: 'dossier',
  table: 'essai',
  objetCentral: 'Essai',
  champs: [
    { cle: 'a', libelle: 'A', type: 'entier' },
    { cle: 'double', libelle: 'Double', type: 'calcule', calcule: (v) => lireNombre(v['a']) * 2 },
    { cle: 'plus_un', libelle: 'Plus un', type: 'calcule', calcule: (v) => lireNombre(v['double']) + 1 },
    { cle: 'sans_formule', libelle: 'Sans formule', type: 'calcule' },
  ],
  colonnes: ['a'],
  indicateurs: [],
  documents: [],
  parametres: [],
  exemples: [],
};

describe('evaluerChampsCalcules', () => {
  it('lets each formula see the results computed before it', () => {
    expect(evaluerChampsCalcules(chaine, { a: 5, double: 999, plus_un: 999 })).toEqual({
      a: 5,
      double: 10,
      plus_un: 11,
    });
  });

  it('returns a new record and leaves the given one and unknown keys alone', () => {
    const valeurs: Valeurs = { a: 3, autre: 'garde', id: 'x' };
    const resultat = evaluerChampsCalcules(chaine, valeurs);
    expect(valeurs).toEqual({ a: 3, autre: 'garde', id: 'x' });
    expect(resultat).toMatchObject({ autre: 'garde', id: 'x', double: 6, plus_un: 7 });
    expect('sans_formule' in resultat).toBe(false);
  });
});

const [ceremonies, invites, prestataires, dot] = CATALOGUE as [
  DefinitionModule,
  DefinitionModule,
  DefinitionModule,
  DefinitionModule,
  DefinitionModule,
];

describe.each<[string, DefinitionModule, Valeurs, Valeurs]>([
  ['ceremony financed beyond its budget', ceremonies, { montant_attendu: 500000, montant_verse: 800000 }, { reste_a_payer: 0 }],
  ['ceremony with empty inputs', ceremonies, { montant_attendu: '', montant_verse: undefined }, { reste_a_payer: 0 }],
  [
    'ceremony with texts from an import',
    ceremonies,
    { montant_attendu: '900000', montant_verse: 'n/a' },
    { reste_a_payer: 900000 },
  ],
  ['guests with a negative seat count', invites, { quantite: -3, prix_unitaire: 20000 }, { montant_total: 0 }],
  ['guests without a price', invites, { quantite: 4, prix_unitaire: '' }, { montant_total: 0 }],
  [
    'contract whose deposits exceed its total',
    prestataires,
    { quantite: 2, prix_unitaire: 100000, montant_verse: 350000 },
    { montant_total: 200000, reste_a_payer: 0 },
  ],
  [
    'contract with a stale stored total',
    prestataires,
    { quantite: 3, prix_unitaire: 100000, montant_verse: 50000, montant_total: 10 },
    { montant_total: 300000, reste_a_payer: 250000 },
  ],
  [
    'contract with a negative unit count',
    prestataires,
    { quantite: -2, prix_unitaire: 100000, montant_verse: 0 },
    { montant_total: 0, reste_a_payer: 0 },
  ],
  ['article with an empty quantity', dot, { quantite_stock: '', prix_unitaire: 14500 }, { valeur_stock: 0 }],
])('%s', (_cas, definition, valeurs, attendu) => {
  it('computes clamped results', () => {
    expect(evaluerChampsCalcules(definition, valeurs)).toMatchObject(attendu);
  });
});
