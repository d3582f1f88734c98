import { describe, expect, it } from 'vitest';
import { BUDGET, CATALOGUE, CEREMONIES, INVITES } from '../../model/catalogue/catalogue';
import type { DefinitionModule, Valeurs } from '../../model/types';
import { cleAffichage } from './cleAffichage';
import { ficheStockee, fichesExemples } from '../../testing/fichesExemples';
import { TOUS, basculerTri, champStatut, listeVisible, preparerRecherche, type CriteresListe, type Tri } from './listeVisible';

const SANS_CRITERE: CriteresListe = { recherche: '', filtreStatut: TOUS, colonne: null, sens: 'desc' };

function cles(fiches: readonly Valeurs[]): string[] {
  return fiches.map(cleAffichage);
}

/** Ceremonies records holding only the given values, named by their code. */
function ceremonies(...lignes: Valeurs[]): Valeurs[] {
  return lignes.map((valeurs, index) => ficheStockee(CEREMONIES, { statut: 'Confirmé', ...valeurs }, { id: `id-${index}` }));
}

describe('preparerRecherche', () => {
  it.each([
    ['  Cérémonie ', 'ceremonie'],
    ['CÉRÉMONIE', 'ceremonie'],
    ['Ça coûte très cher', 'ca coute tres cher'],
    ['Noël à l’église', 'noel a l’eglise'],
    ['', ''],
  ])('%j → %j', (texte, attendu) => {
    expect(preparerRecherche(texte)).toBe(attendu);
  });
});

describe('search', () => {
  const fiches = [...fichesExemples(CEREMONIES), ...ceremonies({ code_ceremonie: 'MAJ-1', intitule_etape: 'GRANDE CEREMONIE' })];

  it.each([
    ['cérémonie finds CEREMONIE and Cérémonie', 'cérémonie', ['QZV-2026-001', 'QZV-2026-003', 'MAJ-1']],
    ['CÉRÉMONIE finds the same', 'CÉRÉMONIE', ['QZV-2026-001', 'QZV-2026-003', 'MAJ-1']],
    ['blanks around the text are ignored', '  mairie  ', ['QZV-2026-002']],
    ['a number value is searched as text', '7500000', ['QZV-2026-003']],
    ['a computed value is searched', '850000', ['QZV-2026-001']],
    ['part of the id (envelope) is searched', 'module1-2', ['QZV-2026-002']],
    ['the example flag is searched', 'true', ['QZV-2026-001', 'QZV-2026-002', 'QZV-2026-003']],
    ['nothing matches', 'zanzibar', []],
    ['an empty search keeps everything', '   ', ['QZV-2026-001', 'QZV-2026-002', 'QZV-2026-003', 'MAJ-1']],
  ])('%s', (_cas, recherche, attendus) => {
    expect(cles(listeVisible(fiches, CEREMONIES, { ...SANS_CRITERE, recherche }))).toEqual(attendus);
  });
});

describe('search text of a record', () => {
  const fiche = ficheStockee(CEREMONIES, {}, { id: 'id-1' });
  const parValeurs = (valeurs: Valeurs) => [{ ...valeurs, id: 'id-1' }];

  it.each<[string, Valeurs, string, boolean]>([
    ['values joined with one space', { a: 'Salle', b: 'Prestige' }, 'salle prestige', true],
    ['no space, no match across values', { a: 'Salle', b: 'Prestige' }, 'salleprestige', false],
    ['a missing value is an empty text between spaces', { a: 'x', b: null, c: 'y' }, 'x  y', true],
    ['accents in the record are dropped', { a: 'Église Saint-Thérèse' }, 'eglise saint-therese', true],
  ])('%s', (_cas, valeurs, recherche, trouve) => {
    const visibles = listeVisible(parValeurs(valeurs), CEREMONIES, { ...SANS_CRITERE, recherche });
    expect(visibles.length === 1).toBe(trouve);
  });

  it('covers the envelope', () => {
    for (const recherche of ['op-id-1', '2026-11-20t08']) {
      expect(listeVisible([fiche], CEREMONIES, { ...SANS_CRITERE, recherche })).toHaveLength(1);
    }
  });
});

describe('status filter', () => {
  const fiches = [...fichesExemples(CEREMONIES), ...ceremonies({ code_ceremonie: 'SANS', statut: undefined })];

  it.each([
    [TOUS, ['QZV-2026-001', 'QZV-2026-002', 'QZV-2026-003', 'SANS']],
    ['Confirmé', ['QZV-2026-001']],
    ['Prioritaire', ['QZV-2026-003']],
    ['Réalisé', []],
    ['confirmé', []],
  ])('%s', (filtreStatut, attendus) => {
    expect(cles(listeVisible(fiches, CEREMONIES, { ...SANS_CRITERE, filtreStatut }))).toEqual(attendus);
  });

  it('combines with the search', () => {
    const criteres = { ...SANS_CRITERE, filtreStatut: 'Prioritaire', recherche: 'cérémonie' };
    expect(cles(listeVisible(fiches, CEREMONIES, criteres))).toEqual(['QZV-2026-003']);
  });

  it('is ignored by a module without a status field', () => {
    const sansStatut: DefinitionModule = { ...CEREMONIES, champs: CEREMONIES.champs.filter((c) => c.type !== 'statut') };
    const visibles = listeVisible(fiches, sansStatut, { ...SANS_CRITERE, filtreStatut: 'Confirmé' });
    expect(visibles).toHaveLength(4);
  });

  it('reads the first statut field of each module', () => {
    expect(CATALOGUE.map((definition) => champStatut(definition)?.cle)).toEqual(CATALOGUE.map(() => 'statut'));
    const deuxStatuts: DefinitionModule = {
      ...BUDGET,
      champs: [{ cle: 'etat', libelle: 'État', type: 'statut', options: ['A'] }, ...BUDGET.champs],
    };
    expect(champStatut(deuxStatuts)?.cle).toBe('etat');
  });
});

describe('sort', () => {
  it.each<[string, DefinitionModule, string, Valeurs[], string[]]>([
    [
      'dates across years compare as year-month-day',
      CEREMONIES,
      'date_evenement',
      [
        { code_ceremonie: 'A', date_evenement: '02/01/2027' },
        { code_ceremonie: 'B', date_evenement: '31/12/2026' },
        { code_ceremonie: 'C', date_evenement: '15/06/2026' },
        { code_ceremonie: 'D', date_evenement: '01/02/2027' },
      ],
      ['C', 'B', 'A', 'D'],
    ],
    [
      'dates not in JJ/MM/AAAA compare as raw text',
      CEREMONIES,
      'date_evenement',
      [
        { code_ceremonie: 'A', date_evenement: 'bientôt' },
        { code_ceremonie: 'B', date_evenement: '01/01/2027' },
        { code_ceremonie: 'C', date_evenement: '' },
        { code_ceremonie: 'D', date_evenement: '1/1/2026' },
      ],
      ['C', 'D', 'B', 'A'],
    ],
    [
      'money: an empty amount counts as 0, texts read as numbers',
      CEREMONIES,
      'montant_attendu',
      [
        { code_ceremonie: 'A', montant_attendu: 500 },
        { code_ceremonie: 'B', montant_attendu: '' },
        { code_ceremonie: 'C', montant_attendu: '1000' },
        { code_ceremonie: 'D', montant_attendu: -90 },
      ],
      ['D', 'B', 'A', 'C'],
    ],
    [
      'money: a missing amount counts as 0',
      CEREMONIES,
      'montant_verse',
      [{ code_ceremonie: 'A', montant_verse: 1 }, { code_ceremonie: 'B' }, { code_ceremonie: 'C', montant_verse: -1 }],
      ['C', 'B', 'A'],
    ],
    [
      'an unreadable amount counts as 0 and keeps the order sound',
      CEREMONIES,
      'montant_attendu',
      [
        { code_ceremonie: 'A', montant_attendu: 300 },
        { code_ceremonie: 'B', montant_attendu: 'abc' },
        { code_ceremonie: 'C', montant_attendu: 100 },
        { code_ceremonie: 'D', montant_attendu: -50 },
      ],
      ['D', 'B', 'C', 'A'],
    ],
    [
      'a computed amount (display rule) sorts numerically',
      CEREMONIES,
      'reste_a_payer',
      [
        { code_ceremonie: 'A', montant_attendu: 10000, montant_verse: 1000 },
        { code_ceremonie: 'B', montant_attendu: 900, montant_verse: 0 },
        { code_ceremonie: 'C', montant_attendu: 100, montant_verse: 500 },
      ],
      ['C', 'B', 'A'],
    ],
    [
      'texts follow French order, accents beside their letter',
      CEREMONIES,
      'responsable_comite',
      [
        { code_ceremonie: 'A', responsable_comite: 'Zoé' },
        { code_ceremonie: 'B', responsable_comite: 'Éric' },
        { code_ceremonie: 'C', responsable_comite: 'eve' },
        { code_ceremonie: 'D', responsable_comite: 'Alain' },
        { code_ceremonie: 'E' },
      ],
      ['E', 'D', 'B', 'C', 'A'],
    ],
    [
      'a column that is not a field compares as text',
      CEREMONIES,
      'couleur',
      [
        { code_ceremonie: 'A', couleur: 'vert' },
        { code_ceremonie: 'B', couleur: 'bleu' },
        { code_ceremonie: 'C', couleur: 10 },
      ],
      ['C', 'B', 'A'],
    ],
  ])('%s', (_cas, definition, colonne, lignes, attendus) => {
    const fiches = ceremonies(...lignes);
    const asc = listeVisible(fiches, definition, { ...SANS_CRITERE, colonne, sens: 'asc' });
    const desc = listeVisible(fiches, definition, { ...SANS_CRITERE, colonne, sens: 'desc' });
    expect(cles(asc)).toEqual(attendus);
    expect(cles(desc)).toEqual([...attendus].reverse());
  });

  it('sorts whole numbers by value, not as text', () => {
    const fiches = [9, 10, '', 100].map((quantite, index) =>
      ficheStockee(INVITES, { reference_invite: `R${index}`, quantite }, { id: `i${index}` }),
    );
    const asc = listeVisible(fiches, INVITES, { ...SANS_CRITERE, colonne: 'quantite', sens: 'asc' });
    expect(asc.map((fiche) => fiche['quantite'])).toEqual(['', 9, 10, 100]);
  });

  it('is stable: equal values keep the load order in both directions', () => {
    const fiches = ceremonies(
      { code_ceremonie: 'A', montant_attendu: 5 },
      { code_ceremonie: 'B', montant_attendu: 1 },
      { code_ceremonie: 'C', montant_attendu: 5 },
      { code_ceremonie: 'D', montant_attendu: '' },
      { code_ceremonie: 'E', montant_attendu: 5 },
      { code_ceremonie: 'F' },
    );
    const asc = listeVisible(fiches, CEREMONIES, { ...SANS_CRITERE, colonne: 'montant_attendu', sens: 'asc' });
    const desc = listeVisible(fiches, CEREMONIES, { ...SANS_CRITERE, colonne: 'montant_attendu', sens: 'desc' });
    expect(cles(asc)).toEqual(['D', 'F', 'B', 'A', 'C', 'E']);
    expect(cles(desc)).toEqual(['A', 'C', 'E', 'B', 'D', 'F']);
  });

  it('orders records it has sorted before exactly as a fresh sort: again, a subset, a replaced record, both directions', () => {
    const noms = ['élan', 'Eau', 'zèbre', 'abricot', 'Étoile', 'eau', 'Abricot', 'zèbre', 'œuvre', 'Ébène'];
    const fiches = ceremonies(...noms.map((intitule, i) => ({ code_ceremonie: `C${i}`, intitule })));
    // Fresh copies carry nothing from earlier sorts.
    const frais = (liste: readonly Valeurs[]) => liste.map((fiche) => ({ ...fiche }));
    const tri = (liste: readonly Valeurs[], sens: 'asc' | 'desc') =>
      cles(listeVisible(liste, CEREMONIES, { ...SANS_CRITERE, colonne: 'intitule', sens }));
    const remplacee = [...fiches];
    remplacee[3] = { ...fiches[3]!, intitule: 'Zébu' };
    const cas: [string, Valeurs[]][] = [
      ['the same records', fiches],
      ['a subset', fiches.filter((_, i) => i % 3 !== 0)],
      ['one record replaced', remplacee],
    ];
    // Halves sorted apart hold ranks of two different sorts, which must never be compared.
    tri(fiches.slice(5), 'asc');
    tri(fiches.slice(0, 5), 'asc');
    expect(tri(fiches, 'asc'), 'halves sorted apart').toEqual(tri(frais(fiches), 'asc'));
    for (const [nom, liste] of cas) {
      for (const sens of ['asc', 'desc'] as const) expect(tri(liste, sens), `${nom}, ${sens}`).toEqual(tri(frais(liste), sens));
    }
  });

  it.each([null, ''])('without a sort column (%j) keeps the load order and a new array', (colonne) => {
    const fiches = ceremonies({ code_ceremonie: 'Z' }, { code_ceremonie: 'A' }, { code_ceremonie: 'M' });
    const visibles = listeVisible(fiches, CEREMONIES, { ...SANS_CRITERE, colonne, sens: 'asc' });
    expect(cles(visibles)).toEqual(['Z', 'A', 'M']);
    expect(visibles).not.toBe(fiches);
  });

  it('leaves the loaded list untouched', () => {
    const fiches = Object.freeze(ceremonies({ code_ceremonie: 'B' }, { code_ceremonie: 'A' }));
    listeVisible(fiches, CEREMONIES, { ...SANS_CRITERE, colonne: 'code_ceremonie', sens: 'asc' });
    expect(cles(fiches)).toEqual(['B', 'A']);
  });
});

describe('basculerTri', () => {
  it.each<[string, Tri, string, Tri]>([
    ['the current column flips to descending', { colonne: 'date', sens: 'asc' }, 'date', { colonne: 'date', sens: 'desc' }],
    ['and back to ascending', { colonne: 'date', sens: 'desc' }, 'date', { colonne: 'date', sens: 'asc' }],
    ['a new column starts ascending', { colonne: 'date', sens: 'desc' }, 'nom', { colonne: 'nom', sens: 'asc' }],
    ['from no sort, ascending', { colonne: null, sens: 'desc' }, 'nom', { colonne: 'nom', sens: 'asc' }],
  ])('%s', (_cas, courant, colonne, attendu) => {
    expect(basculerTri(courant, colonne)).toEqual(attendu);
  });

  it('two clicks on the sort column return to ascending', () => {
    const depart: Tri = { colonne: 'montant', sens: 'asc' };
    expect(basculerTri(basculerTri(depart, 'montant'), 'montant')).toEqual(depart);
  });
});
