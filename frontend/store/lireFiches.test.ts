import { beforeEach, describe, expect, it } from 'vitest';
import { baseVide } from '../testing/baseVide';
import { base } from './base';
import { lireFiches } from './lireFiches';

describe('reading a module for one mode', () => {
  beforeEach(baseVide);

  it('keeps training records apart, a missing flag counting as ordinary', async () => {
    await base
      .fiches('ceremonies_mariage')
      .bulkPut([{ id: 'a', est_formation: false }, { id: 'b', est_formation: true }, { id: 'c' }]);
    expect((await lireFiches('ceremonies_mariage', false)).map((f) => f['id']).sort()).toEqual(['a', 'c']);
    expect((await lireFiches('ceremonies_mariage', true)).map((f) => f['id'])).toEqual(['b']);
  });

  it('fails for a store that does not exist', async () => {
    await expect(lireFiches('inconnue', false)).rejects.toThrow();
  });
});
