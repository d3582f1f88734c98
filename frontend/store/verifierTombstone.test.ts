import { describe, expect, it } from 'vitest';
import { AVANCE_MAX_MS, LONGUEUR_MAX_ID, verifierTombstone, verifierTombstones } from './verifierTombstone';

const MAINTENANT = Date.parse('2026-12-14T10:00:00.000Z');
const sain = { table: 'invites_tables', id: 'g1', deleted_at: '2026-12-01T09:00:00.000Z', deleted_by: 'koffi' };

describe('verifierTombstone', () => {
  it.each<[string, unknown]>([
    ['a module the catalogue does not have', { ...sain, table: 'table_inconnue' }],
    ['a table named like an object member', { ...sain, table: '__proto__' }],
    ['no table', { ...sain, table: undefined }],
    ['an empty id', { ...sain, id: '' }],
    ['a number as id', { ...sain, id: 7 }],
    ['an object as id', { ...sain, id: { toString: 0 } }],
    ['an id longer than any record has', { ...sain, id: 'x'.repeat(LONGUEUR_MAX_ID + 1) }],
    ['a control character in the id', { ...sain, id: 'g1\n' }],
    ['a date that is not ISO 8601 UTC', { ...sain, deleted_at: '01/12/2026' }],
    ['a date with an offset', { ...sain, deleted_at: '2026-12-01T09:00:00.000+01:00' }],
    ['a day the calendar has not', { ...sain, deleted_at: '2026-02-31T09:00:00.000Z' }],
    [
      'a date more than a day ahead of this clock',
      { ...sain, deleted_at: new Date(MAINTENANT + AVANCE_MAX_MS + 1000).toISOString() },
    ],
    ['no author', { ...sain, deleted_by: undefined }],
    ['a number as author', { ...sain, deleted_by: 3 }],
    ['an extra member holding an object', { ...sain, note: { a: 1 } }],
    ['a list', [sain]],
    ['null', null],
  ])('refuses %s', (_cas, marqueur) => {
    expect(verifierTombstone(marqueur, MAINTENANT)).toBeUndefined();
  });

  it.each<[string, unknown]>([
    ['a marker as the store writes it', sain],
    ['a date without milliseconds', { ...sain, deleted_at: '2026-12-01T09:00:00Z' }],
    ['a sending clock a little ahead', { ...sain, deleted_at: new Date(MAINTENANT + 3_600_000).toISOString() }],
  ])('takes %s', (_cas, marqueur) => {
    expect(verifierTombstone(marqueur, MAINTENANT)).toEqual({ ...sain, deleted_at: (marqueur as typeof sain).deleted_at });
  });

  it('keeps only the four members, so nothing else travels on', () => {
    expect(verifierTombstone({ ...sain, note: 'x', autre: 2 }, MAINTENANT)).toEqual(sain);
  });

  it('counts what it refuses', () => {
    expect(verifierTombstones([sain, null, { ...sain, id: '' }], MAINTENANT)).toEqual({ valides: [sain], malformes: 2 });
  });
});
