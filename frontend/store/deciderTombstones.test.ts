import { describe, expect, it } from 'vitest';
import type { Valeurs } from '../model/types';
import { deciderTombstones, MAX_TOMBSTONES_RECUS_PAR_MODULE } from './deciderTombstones';
import { MAX_TOMBSTONES, type Tombstone } from './fusionnerTombstones';

const T = 'invites_tables';
const m = (id: string, deleted_at = '2026-12-01T10:00:00.000Z', table = T): Tombstone => ({
  table,
  id,
  deleted_at,
  deleted_by: 'koffi',
});
const fiches = (...liste: Valeurs[]) => {
  const parId = new Map(liste.map((f) => [`${T}/${f.id as string}`, f]));
  return (table: string, id: string) => parId.get(`${table}/${id}`);
};
const paires = (liste: Tombstone[]) => liste.map((x) => `${x.table}/${x.id}@${x.deleted_at.slice(11, 16)}`);

describe('deciderTombstones', () => {
  it.each<[string, Valeurs, boolean]>([
    ['changed before the deletion', { id: 'g1', modifie_le: '2026-12-01T09:59:59.999Z' }, true],
    ['changed at the same instant', { id: 'g1', modifie_le: '2026-12-01T10:00:00.000Z' }, false],
    ['changed after the deletion elsewhere', { id: 'g1', modifie_le: '2026-12-01T10:00:00.001Z' }, false],
    ['with only a creation time, older', { id: 'g1', cree_le: '2026-11-01T00:00:00.000Z' }, true],
    ['created after the deletion', { id: 'g1', cree_le: '2026-12-02T00:00:00.000Z' }, false],
    ['without any time', { id: 'g1' }, true],
    ['with a time that is no date', { id: 'g1', modifie_le: 'hier' }, true],
  ])('a marker at 10:00 against a record %s: deleted %s', (_cas, fiche, supprime) => {
    const decision = deciderTombstones([m('g1')], [], fiches(fiche), {});
    expect(decision.suppressions).toEqual(supprime ? [m('g1')] : []);
    // A record that lives on keeps no marker: it would delete it on the next device.
    expect(paires(decision.liste)).toEqual(supprime ? [`${T}/g1@10:00`] : []);
    expect(decision.bilan).toMatchObject({ appliques: Number(supprime), perimes: Number(!supprime) });
  });

  it('ignores markers dated before the last restore of their module, not those of other modules', () => {
    const restaurations = { [T]: '2026-12-05T00:00:00.000Z' };
    const decision = deciderTombstones(
      [m('avant'), m('apres', '2026-12-06T08:00:00.000Z'), m('ailleurs', '2026-12-01T10:00:00.000Z', 'budget_mariage')],
      [],
      fiches({ id: 'avant', modifie_le: '2026-01-01T00:00:00.000Z' }),
      restaurations,
    );
    expect(decision.suppressions).toEqual([]);
    expect(paires(decision.liste)).toEqual([`${T}/apres@08:00`, 'budget_mariage/ailleurs@10:00']);
    expect(decision.bilan).toEqual({ appliques: 2, perimes: 1, connus: 0, horsLimite: 0 });
  });

  it('renews a stored marker only with a newer one, in its place', () => {
    const stockes = [m('a', '2026-12-01T10:00:00.000Z'), m('b', '2026-12-01T10:00:00.000Z')];
    const decision = deciderTombstones(
      [m('b', '2026-12-02T11:00:00.000Z'), m('a', '2026-11-01T09:00:00.000Z')],
      stockes,
      fiches(),
      {},
    );
    expect(paires(decision.liste)).toEqual([`${T}/a@10:00`, `${T}/b@11:00`]);
    expect(decision.bilan).toEqual({ appliques: 1, perimes: 0, connus: 1, horsLimite: 0 });
    expect(deciderTombstones([m('a')], stockes, fiches(), {}).listeModifiee).toBe(false);
  });

  it('lets a flood of markers for unknown records fill free room only, never push stored ones out', () => {
    const reels = Array.from({ length: MAX_TOMBSTONES - 10 }, (_, i) =>
      m(`reel-${i}`, '2026-12-01T10:00:00.000Z', 'budget_mariage'),
    );
    const flot = Array.from({ length: 5000 }, (_, i) => m(`junk-${i}`, '2026-12-10T12:00:00.000Z'));
    // A real deletion sent behind the flood is still applied.
    const decision = deciderTombstones(
      [...flot, m('g1', '2026-12-10T12:00:00.000Z')],
      reels,
      fiches({ id: 'g1', modifie_le: '2026-12-01T00:00:00.000Z' }),
      {},
    );
    expect(decision.suppressions.map((x) => x.id)).toEqual(['g1']);
    expect(decision.liste).toHaveLength(MAX_TOMBSTONES);
    expect(decision.liste.slice(0, reels.length)).toEqual(reels);
    expect(decision.liste.filter((x) => x.id.startsWith('junk-'))).toHaveLength(9);
    expect(decision.bilan).toEqual({ appliques: 10, perimes: 0, connus: 0, horsLimite: 4991 });
  });

  it('gives one module at most half of the list for markers of records it does not hold', () => {
    const flot = Array.from({ length: 5000 }, (_, i) => m(`junk-${i}`));
    const decision = deciderTombstones([...flot, m('b1', undefined, 'budget_mariage')], [], fiches(), {});
    expect(decision.liste.filter((x) => x.table === T)).toHaveLength(MAX_TOMBSTONES_RECUS_PAR_MODULE);
    expect(paires(decision.liste).at(-1)).toBe('budget_mariage/b1@10:00');
  });

  it('takes at most a full list of markers from one package, those about records held here first', () => {
    const tenues = Array.from({ length: MAX_TOMBSTONES + 5 }, (_, i) => ({
      id: `g${i}`,
      modifie_le: '2026-01-01T00:00:00.000Z',
    }));
    const recus = [m('inconnu'), ...tenues.map((f) => m(f.id as string))];
    const decision = deciderTombstones(recus, [], fiches(...tenues), {});
    expect(decision.suppressions).toHaveLength(MAX_TOMBSTONES);
    expect(decision.liste.map((x) => x.id)).not.toContain('inconnu');
    expect(decision.bilan.horsLimite).toBe(6);
  });
});
