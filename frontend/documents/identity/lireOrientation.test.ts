// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import {
  CLE_ORIENTATION,
  lireOrientation,
  lireOrientations,
  memoriserOrientation,
  ORIENTATIONS_RECOMMANDEES,
  orientationRecommandee,
  reinitialiserOrientations,
} from './lireOrientation';

beforeEach(() => localStorage.clear());
afterEach(() => vi.restoreAllMocks());

const stocker = (texte: string) => localStorage.setItem(CLE_ORIENTATION, texte);

describe('lireOrientations', () => {
  it.each<[string, string | null, Partial<typeof ORIENTATIONS_RECOMMANDEES>]>([
    ['nothing stored', null, {}],
    ['unreadable JSON', '{fiche: portrait', {}],
    ['a JSON array', '["portrait"]', {}],
    ['a JSON text', '"landscape"', {}],
    ['liste set to an unknown word', '{"fiche":"landscape","liste":"horizontal"}', { fiche: 'landscape' }],
    ['wrong case', '{"fiche":"Landscape"}', {}],
    [
      'every kind stored',
      '{"fiche":"landscape","liste":"portrait","vierge":"portrait","contrat":"landscape","derniere":"landscape"}',
      { fiche: 'landscape', liste: 'portrait', vierge: 'portrait', contrat: 'landscape', derniere: 'landscape' },
    ],
  ])('with %s', (_cas, texte, differences) => {
    if (texte !== null) stocker(texte);
    expect(lireOrientations()).toEqual({ ...ORIENTATIONS_RECOMMANDEES, ...differences });
  });

  it('gives the recommendations when storage cannot be read', () => {
    stocker('{"fiche":"landscape"}');
    vi.spyOn(Storage.prototype, 'getItem').mockImplementation(() => {
      throw new DOMException('accès refusé', 'SecurityError');
    });
    expect(lireOrientations()).toEqual(ORIENTATIONS_RECOMMANDEES);
  });

  it.each([
    ['fiche', 'portrait'],
    ['liste', 'landscape'],
    ['vierge', 'landscape'],
    ['contrat', 'portrait'],
    ['derniere', 'portrait'],
  ] as const)('recommends %s in %s', (cle, orientation) => {
    expect(orientationRecommandee(cle)).toBe(orientation);
    expect(lireOrientation(cle)).toBe(orientation);
  });
});

describe('memoriserOrientation', () => {
  it('sets the kind and the last choice, keeping the other kinds', () => {
    stocker('{"vierge":"portrait"}');
    const nouvelles = memoriserOrientation('liste', 'portrait');
    expect(nouvelles).toEqual({ ...ORIENTATIONS_RECOMMANDEES, vierge: 'portrait', liste: 'portrait', derniere: 'portrait' });
    expect(lireOrientations()).toEqual(nouvelles);
    expect(memoriserOrientation('fiche', 'landscape').derniere).toBe('landscape');
  });

  it('returns the new object when storage refuses the write', () => {
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new DOMException('plein', 'QuotaExceededError');
    });
    expect(memoriserOrientation('fiche', 'landscape')).toMatchObject({ fiche: 'landscape', derniere: 'landscape' });
  });

  it('reset removes the key and gives the recommendations', () => {
    memoriserOrientation('fiche', 'landscape');
    expect(reinitialiserOrientations()).toEqual(ORIENTATIONS_RECOMMANDEES);
    expect(localStorage.getItem(CLE_ORIENTATION)).toBeNull();
  });
});
