// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import {
  brouillonDe,
  CLE_BROUILLON_ASSISTANT,
  ecrireBrouillonAssistant,
  effacerBrouillonAssistant,
  lireBrouillonAssistant,
  reprendreBrouillon,
} from './lireBrouillonAssistant';
import { ETAT_INITIAL_ASSISTANT, type EtatAssistant } from './EtatAssistant';

beforeEach(() => localStorage.clear());
afterEach(() => vi.restoreAllMocks());

const saisi: EtatAssistant = {
  etape: 2,
  identifiant: 'Mireille',
  pin: '048213',
  paysCode: 'CD',
  nomOrganisme: 'Famille Ngoma',
  villeSignature: 'Kinshasa',
  signataireNom: 'Mireille Ngoma',
  signataireFonction: 'Présidente du comité',
};

describe('the written draft', () => {
  it('holds exactly the drafted keys and never the PIN', () => {
    ecrireBrouillonAssistant(saisi);
    const texte = localStorage.getItem(CLE_BROUILLON_ASSISTANT) ?? '';
    expect(Object.keys(JSON.parse(texte) as object).sort()).toEqual([
      'etape',
      'identifiant',
      'nomOrganisme',
      'paysCode',
      'signataireFonction',
      'signataireNom',
      'villeSignature',
    ]);
    expect(texte).not.toContain('048213');
    expect(brouillonDe({ ...saisi, pin: '999999' })).not.toHaveProperty('pin');
  });

  it('comes back as step 2 with every typed value and an empty PIN (a reload)', () => {
    ecrireBrouillonAssistant(saisi);
    expect(lireBrouillonAssistant(ETAT_INITIAL_ASSISTANT)).toEqual({ ...saisi, pin: '' });
  });

  it('is gone once cleared', () => {
    ecrireBrouillonAssistant(saisi);
    effacerBrouillonAssistant();
    expect(localStorage.getItem(CLE_BROUILLON_ASSISTANT)).toBeNull();
    expect(lireBrouillonAssistant(ETAT_INITIAL_ASSISTANT)).toEqual(ETAT_INITIAL_ASSISTANT);
  });

  it('ignores storage failures on both sides', () => {
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new DOMException('plein', 'QuotaExceededError');
    });
    vi.spyOn(Storage.prototype, 'getItem').mockImplementation(() => {
      throw new DOMException('refusé', 'SecurityError');
    });
    expect(() => ecrireBrouillonAssistant(saisi)).not.toThrow();
    expect(lireBrouillonAssistant(ETAT_INITIAL_ASSISTANT)).toEqual(ETAT_INITIAL_ASSISTANT);
  });
});

describe('reprendreBrouillon', () => {
  it.each<[string, unknown, Partial<EtatAssistant>]>([
    ['nothing', undefined, {}],
    ['a JSON text', 'etape 2', {}],
    ['an array', [2, 'x'], {}],
    ['a step as text', { etape: '2' }, {}],
    ['a step that no screen shows', { etape: 3 }, {}],
    ['a PIN left by someone else', { pin: '123456' }, {}],
    ['a number as name', { nomOrganisme: 12, villeSignature: 'Dolisie' }, { villeSignature: 'Dolisie' }],
    ['unknown keys', { theme: 'sombre', identifiant: 'awa' }, { identifiant: 'awa' }],
    ['an emptied field (kept empty)', { signataireFonction: '' }, { signataireFonction: '' }],
  ])('with %s', (_cas, brouillon, attendu) => {
    expect(reprendreBrouillon(ETAT_INITIAL_ASSISTANT, brouillon)).toEqual({ ...ETAT_INITIAL_ASSISTANT, ...attendu });
  });

  it('ignores an unreadable stored draft as a whole', () => {
    localStorage.setItem(CLE_BROUILLON_ASSISTANT, '{"etape":2,"identifiant":');
    expect(lireBrouillonAssistant(ETAT_INITIAL_ASSISTANT)).toEqual(ETAT_INITIAL_ASSISTANT);
  });
});
