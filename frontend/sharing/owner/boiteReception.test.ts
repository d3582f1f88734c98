import { beforeEach, describe, expect, it } from 'vitest';
import { base } from '../../store/base';
import { baseVide } from '../../testing/baseVide';
import { boiteReception } from './boiteReception';

beforeEach(baseVide);

const contenu = async () => (await boiteReception.lire()).map((ligne) => ligne.valeur);

describe('boiteReception', () => {
  it('keeps batches in pull order, even when two share a millisecond or the clock went back', async () => {
    await base.meta.put({ cle: 'tombstones_sync', valeur: [] });
    await boiteReception.deposer(['a1', 'a2'], 5000);
    await boiteReception.deposer(['b1'], 5000);
    await boiteReception.deposer(['c1'], 10);
    const cles = (await boiteReception.lire()).map((ligne) => ligne.cle);
    expect(cles[0]).toBe('boite_wifi:000000000005000:000000');
    expect(await contenu()).toEqual(['a1', 'a2', 'b1', 'c1']);
    // Other meta rows are not part of the inbox.
    expect(await base.meta.count()).toBe(5);
  });
});
