// @vitest-environment jsdom
import { afterEach, describe, expect, it } from 'vitest';
import { monter, type Montage } from '../../testing/monter';
import { CarteChargement } from './CarteChargement';
import type { ProgressionLecture } from './reduireEspace';

let montage: Montage | undefined;
afterEach(async () => {
  await montage?.demonter();
  montage = undefined;
});

describe('the loading card', () => {
  // [case, figures given, [value, max] of the bar and the count line, or null for the bare card]
  it.each<[string, ProgressionLecture | null, [number, number, string] | null]>([
    ['before the count is known', null, null],
    ['for an empty store', { lus: 0, total: 0 }, null],
    ['at the start of a big read', { lus: 0, total: 20000 }, [0, 20000, '0 sur 20 000 éléments lus']],
    ['part way', { lus: 5000, total: 20000 }, [5000, 20000, '5 000 sur 20 000 éléments lus']],
    ['for a million records', { lus: 1234500, total: 1250000 }, [1234500, 1250000, '1 234 500 sur 1 250 000 éléments lus']],
    ['for a single record', { lus: 0, total: 1 }, [0, 1, '0 sur 1 élément lu']],
  ])('shows the figures it is given %s', async (_, progression, attendu) => {
    montage = await monter(<CarteChargement progression={progression} />);
    const carte = montage.par('chargement-liste');
    expect(carte.querySelector('p')?.textContent).toBe('Chargement des données locales...');
    const barre = carte.querySelector('progress');
    const compte = carte.querySelector('.vontar-lecture-compte');
    if (!attendu) {
      expect(barre).toBeNull();
      expect(compte).toBeNull();
      return;
    }
    expect(barre?.getAttribute('aria-label')).toBe('Lecture des éléments');
    expect([barre?.value, barre?.max, compte?.textContent]).toEqual(attendu);
  });
});
