import { describe, expect, it } from 'vitest';
import { CATALOGUE } from '../../model/catalogue/catalogue';
import type { RequeteMutation } from '../types';
import { superposerFile } from './superposerFile';

const T = 'ceremonies_mariage';
const upsert = (id: string, v: number): RequeteMutation => ({
  op_uuid: `u-${id}-${v}`,
  type: 'upsert',
  table: T,
  record: { id, v },
  cree_le: 'x',
});
const suppression = (id: string): RequeteMutation => ({ op_uuid: `d-${id}`, type: 'delete', table: T, id, cree_le: 'x' });

describe('laying the queue over the shared tables', () => {
  it.each<[string, RequeteMutation[], [string, number][]]>([
    [
      'an upsert of a known record replaces it in place',
      [upsert('b', 2)],
      [
        ['a', 1],
        ['b', 2],
        ['c', 1],
      ],
    ],
    [
      'an upsert of a new record goes first',
      [upsert('n', 1)],
      [
        ['n', 1],
        ['a', 1],
        ['b', 1],
        ['c', 1],
      ],
    ],
    [
      'a delete removes every record with its id, duplicates included',
      [suppression('b')],
      [
        ['a', 1],
        ['c', 1],
      ],
    ],
    [
      'operations replay oldest first',
      [upsert('n', 1), upsert('n', 2), suppression('a')],
      [
        ['n', 2],
        ['b', 1],
        ['c', 1],
      ],
    ],
    [
      'a delete then a new upsert brings the record back first',
      [suppression('a'), upsert('a', 3)],
      [
        ['a', 3],
        ['b', 1],
        ['c', 1],
      ],
    ],
  ])('%s', (_cas, file, attendu) => {
    const avecDoublon = file.length === 1 && file[0]!.type === 'delete';
    const lignes = avecDoublon
      ? [
          { id: 'a', v: 1 },
          { id: 'b', v: 1 },
          { id: 'b', v: 0 },
          { id: 'c', v: 1 },
        ]
      : [
          { id: 'a', v: 1 },
          { id: 'b', v: 1 },
          { id: 'c', v: 1 },
        ];
    const serveur = { [T]: lignes };
    const resultat = superposerFile(serveur, file);
    expect(resultat[T]!.map((f) => [f['id'], f['v']])).toEqual(attendu);
    // The snapshot itself is left untouched.
    expect(serveur[T]![0]).toEqual({ id: 'a', v: 1 });
  });

  it('gives every module a list, and ignores what is not one', () => {
    const resultat = superposerFile({ [T]: 'abimé', autre: [{ id: 'x' }] }, []);
    expect(Object.keys(resultat).sort()).toEqual(CATALOGUE.map((d) => d.table).sort());
    expect(Object.values(resultat).every((liste) => liste.length === 0)).toBe(true);
  });
});
