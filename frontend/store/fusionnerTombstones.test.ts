import { describe, expect, it } from 'vitest';
import { fusionnerTombstones, listeTombstones, MAX_TOMBSTONES, type Tombstone } from './fusionnerTombstones';

const m = (table: string, id: string, deleted_at = 't0'): Tombstone => ({ table, id, deleted_at, deleted_by: 'awa' });

describe('fusionnerTombstones', () => {
  it('replaces a known pair in place and appends new pairs in arrival order', () => {
    const liste = [m('t', 'a'), m('t', 'b'), m('u', 'a')];
    expect(fusionnerTombstones(liste, [m('u', 'c'), m('t', 'a', 't1'), m('u', 'c', 't2')])).toEqual([
      m('t', 'a', 't1'),
      m('t', 'b'),
      m('u', 'a'),
      m('u', 'c', 't2'),
    ]);
    expect(liste[0]!.deleted_at).toBe('t0');
  });

  it('keeps the last 2000 markers', () => {
    const pleine = Array.from({ length: MAX_TOMBSTONES }, (_, i) => m('t', `${i}`));
    const fusion = fusionnerTombstones(pleine, [m('t', 'x'), m('t', '5', 't1'), m('t', 'y')]);
    expect(fusion).toHaveLength(MAX_TOMBSTONES);
    expect(fusion.slice(0, 4).map((x) => x.id)).toEqual(['2', '3', '4', '5']);
    expect(fusion[3]!.deleted_at).toBe('t1');
    expect(fusion.slice(-2).map((x) => x.id)).toEqual(['x', 'y']);
  });
});

describe('listeTombstones', () => {
  it.each([[undefined], [null], ['texte'], [{ 0: m('t', 'a') }]])('reads %j as an empty list', (valeur) => {
    expect(listeTombstones(valeur)).toEqual([]);
  });
});
