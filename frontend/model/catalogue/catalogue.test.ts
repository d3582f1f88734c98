import { describe, expect, it } from 'vitest';
import { formaterMontant } from '../formaterMontant';
import { evaluerChampsCalcules } from '../evaluerChampsCalcules';
import { validerDate } from '../validerDate';
import type { DefinitionIndicateur, DefinitionModule, Valeurs } from '../types';
import { CATALOGUE, moduleParId, moduleParTable } from './catalogue';

function moduleNo(id: string): DefinitionModule {
  const definition = moduleParId(id);
  if (!definition) throw new Error(`module ${id} absent`);
  return definition;
}

function echantillons(definition: DefinitionModule): Valeurs[] {
  return definition.exemples.map((exemple) => evaluerChampsCalcules(definition, exemple));
}

function afficher(indicateur: DefinitionIndicateur, fiches: readonly Valeurs[]): string {
  const valeur = indicateur.formule(fiches);
  return indicateur.estMontant ? formaterMontant(valeur) : String(valeur);
}

function indicateur(definition: DefinitionModule, libelle: string): DefinitionIndicateur {
  const trouve = definition.indicateurs.find((i) => i.libelle === libelle);
  if (!trouve) throw new Error(`indicateur ${libelle} absent`);
  return trouve;
}

describe('looking modules up', () => {
  it.each(CATALOGUE.map((m, rang) => [m.id, m.table, rang] as const))('%s / %s', (id, table, rang) => {
    expect(moduleParId(id)).toBe(CATALOGUE[rang]);
    expect(moduleParTable(table)).toBe(CATALOGUE[rang]);
  });

  it.each(['module6', 'ceremonies_mariage', ''])('finds nothing for %j as an id', (id) => {
    expect(moduleParId(id)).toBeUndefined();
  });

  it.each(['module1', 'Ceremonies_mariage', ''])('finds nothing for %j as a table', (table) => {
    expect(moduleParTable(table)).toBeUndefined();
  });

  it('cannot be changed by a reader', () => {
    const definition = moduleNo('module1');
    expect(() => (definition.colonnes as string[]).sort()).toThrow(TypeError);
    expect(() => {
      (definition.exemples[0] as Valeurs)['statut'] = 'Réalisé';
    }).toThrow(TypeError);
    expect(definition.exemples[0]?.['statut']).toBe('Confirmé');
  });
});

describe.each(CATALOGUE.map((m) => [m.id, m] as const))('%s definition', (_id, m) => {
  const cles = m.champs.map((c) => c.cle);
  const parCle = new Map(m.champs.map((c) => [c.cle, c]));

  it('has unique field keys, and columns and default sort that name fields', () => {
    expect(new Set(cles).size).toBe(cles.length);
    for (const colonne of m.colonnes) expect(cles).toContain(colonne);
    expect(cles).toContain(m.triDefaut?.colonne);
  });

  it('opens with a generated code and closes with optional observations', () => {
    expect(m.champs[0]?.auto?.genre).toBe('code');
    const dernier = m.champs[m.champs.length - 1];
    expect(dernier).toMatchObject({ cle: 'observations', type: 'textarea' });
    expect(dernier?.obligatoire).toBeFalsy();
  });

  it('has exactly one status field, keyed statut', () => {
    expect(m.champs.filter((c) => c.type === 'statut').map((c) => c.cle)).toEqual(['statut']);
  });

  it('gives every choice field options, every computed field a formula and is never required on it', () => {
    for (const c of m.champs) {
      if (c.type === 'select' || c.type === 'statut') expect(c.options?.length).toBeGreaterThan(0);
      if (c.type === 'calcule') {
        expect(typeof c.calcule).toBe('function');
        expect(c.obligatoire).toBeFalsy();
      }
    }
  });

  it('points its ceremony code at the ceremony store, except in the ceremony module itself', () => {
    const code = parCle.get('code_ceremonie');
    if (m.table === 'ceremonies_mariage') {
      expect(code?.reference).toBeUndefined();
      expect(code?.auto).toEqual({ genre: 'code', prefixe: 'CER' });
    } else {
      expect(code).toMatchObject({ type: 'reference', reference: 'ceremonies_mariage', obligatoire: true });
    }
  });

  it('has three samples that fill every required field with a well-formed value', () => {
    expect(m.exemples).toHaveLength(3);
    for (const exemple of m.exemples) {
      for (const [cle, valeur] of Object.entries(exemple)) {
        const c = parCle.get(cle);
        expect(c, cle).toBeDefined();
        expect(c?.type, `${cle} is computed at generation`).not.toBe('calcule');
        if (c?.options) expect(c.options, cle).toContain(valeur);
        if (c?.type === 'date') expect(validerDate(String(valeur)).valide, cle).toBe(true);
        if (c?.type === 'montant' || c?.type === 'entier') {
          expect(Number.isInteger(valeur) && (valeur as number) >= 0, cle).toBe(true);
        }
        if (cle === 'telephone') expect(valeur).toMatch(/^\+242 0[56] \d{3} \d{2} \d{2}$/);
      }
      for (const c of m.champs.filter((champ) => champ.obligatoire)) {
        expect(String(exemple[c.cle] ?? '').trim(), c.cle).not.toBe('');
      }
    }
  });

  it('only points its samples at sample ceremonies', () => {
    const codes = moduleNo('module1').exemples.map((e) => e['code_ceremonie']);
    for (const exemple of m.exemples) expect(codes).toContain(exemple['code_ceremonie']);
  });
});

describe.each<[string, [string, string][]]>([
  [
    'module1',
    [
      ['Total encaissé', '6 700 000 FCFA'],
      ['Reste à recouvrer', '4 550 000 FCFA'],
      ['Cérémonies (Confirmé)', '1'],
      ['Total cérémonies', '3'],
    ],
  ],
  [
    'module2',
    [
      ['Total budget couverts', '314 000 FCFA'],
      ['Invités (Confirmé)', '2'],
      ['Total invités', '3'],
    ],
  ],
  [
    'module3',
    [
      ['Total montant contrat', '5 500 000 FCFA'],
      ['Reste à recouvrer', '2 800 000 FCFA'],
      ['Prestataires (Acompte payé)', '2'],
      ['Total prestataires', '3'],
    ],
  ],
  [
    'module4',
    [
      ['Valeur totale du stock', '1 882 500 FCFA'],
      ['Articles en alerte stock', '0'],
      ['Dot & Achats (Acheté & stocké)', '1'],
      ['Total dot & achats', '3'],
    ],
  ],
  [
    'module5',
    [
      ['Total entrées', '4 950 000 FCFA'],
      ['Total sorties', '1 500 000 FCFA'],
      ['Solde net', '3 450 000 FCFA'],
      ['Budget (Encaissé)', '2'],
    ],
  ],
])('%s indicators over the samples alone', (id, attendus) => {
  it('read the expected figures, in order', () => {
    const definition = moduleNo(id);
    const fiches = echantillons(definition);
    expect(definition.indicateurs.map((i) => [i.libelle, afficher(i, fiches)])).toEqual(attendus);
  });
});

describe('samples once generated', () => {
  it.each<[string, string, number[]]>([
    ['module1', 'reste_a_payer', [850000, 300000, 3400000]],
    ['module2', 'montant_total', [50000, 120000, 144000]],
    ['module3', 'montant_total', [1800000, 3000000, 700000]],
    ['module3', 'reste_a_payer', [900000, 1500000, 400000]],
    ['module4', 'valeur_stock', [390000, 840000, 652500]],
  ])('%s fills %s', (id, cle, valeurs) => {
    expect(echantillons(moduleNo(id)).map((fiche) => fiche[cle])).toEqual(valeurs);
  });
});

describe('a cancelled record', () => {
  const avecAnnulee = (m: DefinitionModule): [Valeurs[], Valeurs[]] => {
    const fiches = echantillons(m);
    return [fiches, [...fiches, { ...fiches[0], statut: 'Annulée' }]];
  };

  it.each(CATALOGUE.flatMap((m) => m.indicateurs.filter((i) => i.estMontant).map((i) => [m.id, i.libelle, m, i] as const)))(
    '%s: stays out of %s',
    (_id, _libelle, m, i) => {
      const [fiches, avec] = avecAnnulee(m);
      expect(i.formule(avec)).toBe(i.formule(fiches));
    },
  );

  it.each([
    ['module1', 'Total cérémonies'],
    ['module2', 'Total invités'],
    ['module3', 'Total prestataires'],
    ['module4', 'Total dot & achats'],
  ])('%s: still counts in %s', (id, libelle) => {
    const m = moduleNo(id);
    const [fiches, avec] = avecAnnulee(m);
    expect(indicateur(m, libelle).formule(avec)).toBe(fiches.length + 1);
  });
});

describe('budget directions', () => {
  const budget = moduleNo('module5');
  const operation = (type_mouvement: unknown, montant_mvt: number): Valeurs =>
    ({ type_mouvement, montant_mvt, statut: 'Payé' }) as Valeurs;

  it.each<[string, unknown, number, number]>([
    ['an inflow', 'Entrée', 1000, 0],
    ['an inflow typed in capitals', 'ENTRÉE', 1000, 0],
    ['an inflow imported without its accent', 'entree', 1000, 0],
    ['an outflow', 'Sortie', 0, 1000],
    ['an empty direction', '', 0, 1000],
    ['a missing direction', undefined, 0, 1000],
  ])('count %s where it belongs', (_cas, sens, entrees, sorties) => {
    const fiches = [operation(sens, 1000)];
    expect(indicateur(budget, 'Total entrées').formule(fiches)).toBe(entrees);
    expect(indicateur(budget, 'Total sorties').formule(fiches)).toBe(sorties);
    expect(indicateur(budget, 'Solde net').formule(fiches)).toBe(entrees - sorties);
  });

  it('reads a text amount and treats an unreadable one as nothing', () => {
    const fiches = [operation('Entrée', 0), operation('Sortie', 0)];
    (fiches[0] as Valeurs)['montant_mvt'] = '2500';
    (fiches[1] as Valeurs)['montant_mvt'] = 'mille';
    expect(afficher(indicateur(budget, 'Solde net'), fiches)).toBe('2 500 FCFA');
  });
});

describe('stock alert', () => {
  const dot = moduleNo('module4');
  const alerte = indicateur(dot, 'Articles en alerte stock');

  it.each<[string, Valeurs, number]>([
    ['an empty quantity', { quantite_stock: '', statut: 'Commandé' }, 1],
    ['a missing quantity', { statut: 'Commandé' }, 1],
    ['a zero quantity', { quantite_stock: 0, statut: 'Acheté & stocké' }, 1],
    ['a negative quantity', { quantite_stock: -2, statut: 'Commandé' }, 1],
    ['a positive quantity', { quantite_stock: 3, statut: 'Commandé' }, 0],
    ['a "Stock bas" status', { quantite_stock: 10, statut: 'Stock bas' }, 1],
    ['a quantity at its imported threshold', { quantite_stock: 5, seuil_alerte: 5, statut: 'Commandé' }, 1],
    ['a quantity above its imported threshold', { quantite_stock: 6, seuil_alerte: '5', statut: 'Commandé' }, 0],
    ['a cancelled record with no quantity', { quantite_stock: '', statut: 'Annulée' }, 1],
  ])('counts %s', (_cas, fiche, attendu) => {
    expect(alerte.formule([fiche])).toBe(attendu);
  });
});
