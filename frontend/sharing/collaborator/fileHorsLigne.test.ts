import { describe, expect, it } from 'vitest';
import { stockageEnPanne, stockageMemoire } from '../../testing/stockageMemoire';
import type { RequeteMutation } from '../types';
import { ajouterALaFile, CLE_FILE_HORS_LIGNE, ecrireFile, lireFile } from './fileHorsLigne';

const req = (op: string, extra: Partial<RequeteMutation> = {}): RequeteMutation => ({
  op_uuid: op,
  type: 'delete',
  table: 't',
  id: op,
  cree_le: 'x',
  ...extra,
});

describe('the offline queue', () => {
  it.each([
    ['nothing stored', undefined, []],
    ['not JSON', '{oups', []],
    ['not a list', '{"op_uuid":"a"}', []],
    ['a list with stray entries', JSON.stringify([req('a'), 3, { type: 'upsert' }, req('b')]), ['a', 'b']],
  ])('reads %s', (_cas, brut, attendu) => {
    const stockage = stockageMemoire(brut === undefined ? {} : { [CLE_FILE_HORS_LIGNE]: brut });
    expect(lireFile(stockage).map((r) => r.op_uuid)).toEqual(attendu);
  });

  it('survives a storage that refuses every call', () => {
    expect(lireFile(stockageEnPanne)).toEqual([]);
    expect(() => ecrireFile(stockageEnPanne, [req('a')])).not.toThrow();
  });

  it('puts a repeat of an op_uuid at the end, in place of the earlier one', () => {
    const file = ajouterALaFile([req('a'), req('b'), req('c')], req('a', { id: 'autre' }));
    expect(file.map((r) => [r.op_uuid, r.id])).toEqual([
      ['b', 'b'],
      ['c', 'c'],
      ['a', 'autre'],
    ]);
    const stockage = stockageMemoire();
    ecrireFile(stockage, file);
    expect(lireFile(stockage)).toEqual(file);
  });
});
