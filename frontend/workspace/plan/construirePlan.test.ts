import { describe, expect, it } from 'vitest';
import type { Valeurs } from '../../model/types';
import { INVITES } from '../../model/catalogue/invites';
import { construirePlan, planMemorise } from './construirePlan';
import { placesInvite } from './placesInvite';

const invite = (id: string, table: unknown, quantite: unknown, extra: Valeurs = {}): Valeurs => ({
  id,
  nom_invite: `Invité ${id}`,
  plan_table: table as Valeurs[string],
  quantite: quantite as Valeurs[string],
  statut: 'Confirmé',
  cote_famille: 'Famille Marié',
  ...extra,
});

describe('placesInvite', () => {
  it.each([
    ['a whole number', 4, 'Confirmé', 4],
    ['a number written as text', ' 3 ', 'En attente', 3],
    ['an empty value', '', 'Confirmé', 0],
    ['a missing value', undefined, 'Confirmé', 0],
    ['a word', 'deux', 'Confirmé', 0],
    ['a negative count', -2, 'Confirmé', 0],
    ['a fraction, which takes the whole seat it starts', 2.5, 'Confirmé', 3],
    ['a declined guest', 6, 'Décliné', 0],
    ['an unknown status', 2, 'Annulée', 2],
  ])('%s', (_cas, quantite, statut, attendu) => {
    expect(placesInvite({ quantite: quantite as Valeurs[string], statut })).toBe(attendu);
  });
});

describe('construirePlan', () => {
  it('counts the seats of the samples per table, without excess at 10 seats', () => {
    const plan = construirePlan(INVITES.exemples, 10);
    expect(plan.tables.map((t) => [t.nom, t.places, t.exces])).toEqual([
      ['Table 02 — Prestige', 6, 0],
      ['Table 08 — Amis', 8, 0],
      ["Table d'Honneur 01", 2, 0],
    ]);
    expect(plan.totalPlaces).toBe(16);
    expect(plan.sansTable).toEqual([]);
  });

  it('leaves declined guests out of the seats but lists them', () => {
    const plan = construirePlan([invite('a', 'T1', 4), invite('b', 'T1', 5, { statut: 'Décliné' }), invite('c', 'T1', 3)], 10);
    expect(plan.tables[0]).toMatchObject({ places: 7, exces: 0, nombreInvites: 3 });
    expect(plan.tables[0]!.invites.map((i) => [i.id, i.places, i.decline])).toEqual([
      ['a', 4, false],
      ['b', 5, true],
      ['c', 3, false],
    ]);
  });

  it('marks the tables over the capacity with their excess', () => {
    const fiches = [invite('a', 'T1', 8), invite('b', 'T1', 4), invite('c', 'T2', 10), invite('d', 'T3', 11)];
    const plan = construirePlan(fiches, 10);
    expect(plan.tables.map((t) => [t.nom, t.places, t.exces])).toEqual([
      ['T1', 12, 2],
      ['T2', 10, 0],
      ['T3', 11, 1],
    ]);
    expect(plan.tablesEnExces).toBe(2);
    expect(construirePlan(fiches, 12).tablesEnExces).toBe(0);
  });

  it('puts guests with an empty or blank table in their own column, with their seats', () => {
    const plan = construirePlan([invite('a', '', 2), invite('b', '   ', 3), invite('c', undefined, 1), invite('d', 'T1', 1)], 10);
    expect(plan.sansTable.map((i) => i.id)).toEqual(['a', 'b', 'c']);
    expect(plan.placesSansTable).toBe(6);
    expect(plan.tables.map((t) => t.nom)).toEqual(['T1']);
  });

  it('joins spellings of one table that differ only by spaces and case, and sorts tables by number', () => {
    const plan = construirePlan(
      [invite('a', 'Table 10', 1), invite('b', ' table  2 ', 1), invite('c', 'Table 2', 1), invite('d', 'Table 1', 1)],
      10,
    );
    expect(plan.tables.map((t) => [t.nom, t.places])).toEqual([
      ['Table 1', 1],
      ['table 2', 2],
      ['Table 10', 1],
    ]);
  });

  it('filters the listed guests by side and status but keeps the whole table in its seats', () => {
    const fiches = [
      invite('a', 'T1', 6, { cote_famille: 'Famille Mariée' }),
      invite('b', 'T1', 6, { cote_famille: 'Famille Marié', statut: 'En attente' }),
      invite('c', 'T2', 2, { cote_famille: 'Famille Marié' }),
      invite('d', '', 2, { cote_famille: 'Famille Mariée' }),
    ];
    const parCote = construirePlan(fiches, 10, { cote: 'Famille Mariée', statut: '' });
    expect(parCote.tables.map((t) => [t.nom, t.invites.map((i) => i.id), t.places, t.exces])).toEqual([['T1', ['a'], 12, 2]]);
    expect(parCote.sansTable.map((i) => i.id)).toEqual(['d']);
    const parStatut = construirePlan(fiches, 10, { cote: '', statut: 'En attente' });
    expect(parStatut.tables.map((t) => [t.nom, t.invites.map((i) => i.id)])).toEqual([['T1', ['b']]]);
    expect(parStatut.sansTable).toEqual([]);
  });

  it('answers an empty plan for no guests', () => {
    expect(construirePlan([], 10)).toEqual({ tables: [], sansTable: [], placesSansTable: 0, totalPlaces: 0, tablesEnExces: 0 });
  });
});

describe('planMemorise', () => {
  it('gives the plan already built for the same records, and builds again on any change', () => {
    const fiches = [invite('a', 'T1', 2), invite('b', 'T2', 3), invite('c', ' t1 ', 9)].map((f) => Object.freeze(f));
    const premier = planMemorise(fiches, 10);
    expect(premier).toEqual(construirePlan(fiches, 10));
    // Another array of the same record objects: the same plan, nothing built.
    expect(planMemorise([...fiches], 10)).toBe(premier);

    const changee = Object.freeze({ ...fiches[0]!, plan_table: 'T2' });
    const cas: [string, () => ReturnType<typeof planMemorise>][] = [
      ['a record replaced by its next version', () => planMemorise([changee, fiches[1]!, fiches[2]!], 10)],
      ['a record fewer', () => planMemorise(fiches.slice(1), 10)],
      ['another capacity', () => planMemorise(fiches, 8)],
      ['a filter', () => planMemorise(fiches, 10, { cote: 'Famille Marié', statut: '' })],
    ];
    for (const [etape, construire] of cas) {
      const plan = construire();
      expect(plan, etape).not.toBe(premier);
      planMemorise(fiches, 10);
    }
    expect(planMemorise([changee, fiches[1]!, fiches[2]!], 10).tables.map((t) => [t.nom, t.places])).toEqual([
      ['t1', 9],
      ['T2', 5],
    ]);
  });
});
