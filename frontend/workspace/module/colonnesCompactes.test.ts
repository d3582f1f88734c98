import { describe, expect, it } from 'vitest';
import { CATALOGUE, CEREMONIES, INVITES, PRESTATAIRES } from '../../model/catalogue/catalogue';
import type { DefinitionChamp, DefinitionModule, Valeurs } from '../../model/types';
import { colonnesCompactes, ligneTotaux, sommeColonne, type ColonneCompacte } from './colonnesCompactes';
import { ficheStockee, fichesExemples } from '../../testing/fichesExemples';
import { listeVisible, TOUS } from './listeVisible';

type Attendu = [cle: string, libelle: string, alignement: ColonneCompacte['alignement'], estMontant: boolean];

function resume(colonnes: readonly ColonneCompacte[]): Attendu[] {
  return colonnes.map((c) => [c.cle, c.libelle, c.alignement, c.estMontant]);
}

describe('colonnesCompactes of the wedding modules', () => {
  it.each<[string, Attendu[]]>([
    [
      'module1',
      [
        ['code_ceremonie', 'Code étape', 'left', false],
        ['intitule_etape', 'Intitulé', 'left', false],
        ['montant_attendu', 'Budget prévu', 'right', true],
      ],
    ],
    [
      'module2',
      [
        ['reference_invite', 'Réf.', 'left', false],
        ['code_ceremonie', 'Code étape', 'left', false],
        ['nom_invite', 'Nom invité /', 'left', false],
      ],
    ],
    [
      'module3',
      [
        ['reference_prest', 'Réf. contrat', 'left', false],
        ['date_echeance', 'Échéance', 'center', false],
        ['montant_total', 'Montant', 'right', true],
      ],
    ],
    [
      'module4',
      [
        ['reference_art', 'Réf. article', 'left', false],
        ['date_achat', 'Date', 'center', false],
        ['code_ceremonie', 'Code étape', 'left', false],
      ],
    ],
    [
      'module5',
      [
        ['reference_mvt', 'Réf. pièce', 'left', false],
        ['date_mvt', 'Date', 'center', false],
        ['code_ceremonie', 'Code étape', 'left', false],
      ],
    ],
  ])('%s', (moduleId, attendus) => {
    const definition = CATALOGUE.find((d) => d.id === moduleId)!;
    expect(resume(colonnesCompactes(definition))).toEqual(attendus);
  });

  it('gives each column its field type', () => {
    expect(colonnesCompactes(PRESTATAIRES).map((c) => c.type)).toEqual(['texte', 'date', 'calcule']);
    expect(colonnesCompactes(INVITES).map((c) => c.type)).toEqual(['texte', 'reference', 'texte']);
  });
});

describe('colonnesCompactes selection', () => {
  const champs: DefinitionChamp[] = [
    { cle: 'a', libelle: 'Alpha', type: 'texte' },
    { cle: 'b', libelle: 'Bravo', type: 'texte' },
    { cle: 'c', libelle: 'Charlie', type: 'texte' },
    { cle: 'd', libelle: 'Delta', type: 'texte' },
    { cle: 'etat', libelle: 'Statut dossier', type: 'statut', options: ['Ouvert'] },
    { cle: 'montant', libelle: 'Montant payé', type: 'montant' },
    { cle: 'solde_du', libelle: 'Solde dû', type: 'calcule' },
    { cle: 'nb', libelle: 'Nombre', type: 'entier' },
    { cle: 'taux', libelle: 'Taux', type: 'decimal' },
    { cle: 'quand', libelle: 'Date', type: 'date' },
    { cle: 'reste_pct', libelle: 'Reste %', type: 'calcule' },
  ];
  const module = (colonnes: string[]): DefinitionModule => ({ ...CEREMONIES, champs, colonnes });

  it.each<[string, string[], string[]]>([
    ['no status, no money: the first three', ['a', 'b', 'c', 'd'], ['a', 'b', 'c']],
    ['money after the limit replaces the last taken', ['a', 'b', 'c', 'montant'], ['a', 'b', 'montant']],
    ['money within the limit is added after the others', ['a', 'montant', 'b'], ['a', 'b', 'montant']],
    ['a later money column is walked like any other', ['a', 'solde_du', 'montant', 'b', 'c'], ['a', 'montant', 'solde_du']],
    ['status: limit 2, then the status', ['a', 'b', 'etat', 'c'], ['a', 'b', 'etat']],
    ['status and money', ['a', 'b', 'etat', 'c', 'montant'], ['a', 'montant', 'etat']],
    ['status first is listed once', ['etat', 'a', 'b'], ['etat', 'a']],
    ['status first with money', ['etat', 'a', 'montant'], ['etat', 'montant']],
    ['a money first column stays first', ['montant', 'a', 'b', 'solde_du'], ['montant', 'a', 'solde_du']],
    ['a computed pct field is not money', ['a', 'reste_pct', 'b'], ['a', 'reste_pct', 'b']],
    ['fewer columns than the limit', ['a'], ['a']],
    ['no list columns: the first three fields', [], ['a', 'b', 'c']],
  ])('%s', (_cas, colonnes, attendus) => {
    expect(colonnesCompactes(module(colonnes)).map((c) => c.cle)).toEqual(attendus);
  });

  it.each<[string, Attendu]>([
    ['etat', ['etat', 'Statut', 'center', false]],
    ['quand', ['quand', 'Date', 'center', false]],
    ['nb', ['nb', 'Nombre', 'right', false]],
    ['taux', ['taux', 'Taux', 'right', false]],
    ['solde_du', ['solde_du', 'Solde', 'right', true]],
    ['reste_pct', ['reste_pct', 'Reste %', 'left', false]],
    ['inconnue', ['inconnue', 'inconnue', 'left', false]],
  ])('second column %s: label, alignment, money flag', (cle, attendu) => {
    const [, colonne] = colonnesCompactes(module(['a', cle]));
    expect(resume([colonne!])).toEqual([attendu]);
  });

  it('a column without a field is plain text', () => {
    expect(colonnesCompactes(module(['a', 'inconnue']))[1]?.type).toBe('texte');
  });

  it('a module without fields or columns has none', () => {
    expect(colonnesCompactes({ ...CEREMONIES, champs: [], colonnes: [] })).toEqual([]);
  });
});

describe('ligneTotaux', () => {
  const colonnes = colonnesCompactes(CEREMONIES);
  const exemples = fichesExemples(CEREMONIES);
  const autre = (id: string, montant_attendu: Valeurs[string]) =>
    ficheStockee(CEREMONIES, { code_ceremonie: id, montant_attendu, statut: 'Confirmé' }, { id });

  it.each<[string, Valeurs[], string, string[] | null]>([
    ['the samples', exemples, 'FCFA', ['Total (3)', '', '11 250 000 FCFA']],
    ['one record already shows the row', exemples.slice(0, 1), 'FCFA', ['Total (1)', '', '2 800 000 FCFA']],
    [
      'unreadable and empty values add nothing but count as rows',
      [...exemples, autre('X', 'abc'), autre('Y', ''), autre('Z', undefined)],
      'CDF',
      ['Total (6)', '', '11 250 000 CDF'],
    ],
    ['amounts held as texts are added', [autre('X', '1500'), autre('Y', 2500)], 'FCFA', ['Total (2)', '', '4 000 FCFA']],
    ['no visible record: no row', [], 'FCFA', null],
  ])('%s', (_cas, visibles, devise, attendu) => {
    expect(ligneTotaux(colonnes, visibles, devise)).toEqual(attendu);
  });

  it('no money column: no row', () => {
    expect(ligneTotaux(colonnesCompactes(INVITES), fichesExemples(INVITES), 'FCFA')).toBeNull();
  });

  it('sums over the visible list only', () => {
    const criteres = { recherche: '', filtreStatut: 'En préparation', colonne: null, sens: 'desc' as const };
    const visibles = listeVisible(exemples, CEREMONIES, criteres);
    expect(ligneTotaux(colonnes, visibles, 'FCFA')).toEqual(['Total (1)', '', '950 000 FCFA']);
    expect(listeVisible(exemples, CEREMONIES, { ...criteres, filtreStatut: TOUS })).toHaveLength(3);
  });

  it.each<[string, Valeurs[], number]>([
    ['rounds away binary noise', [{ m: 0.1 }, { m: 0.2 }], 0.3],
    ['keeps two decimals', [{ m: 1.234 }, { m: 1 }], 2.23],
    ['negative amounts subtract', [{ m: 100 }, { m: -40.5 }], 59.5],
    ['non-numeric skipped', [{ m: 'n/a' }, { m: null }, { m: 7 }], 7],
  ])('sommeColonne %s', (_cas, fiches, attendu) => {
    expect(sommeColonne(fiches, 'm')).toBe(attendu);
  });
});
