import { afterEach, describe, expect, it, vi } from 'vitest';
import { creerInvitation, nouveauCodeInvitation } from './creerInvitation';
import { lienInvitation } from './lienInvitation';

afterEach(() => vi.restoreAllMocks());

/** Makes the random source return `valeur` as the next 32-bit word. */
function tirage(valeur: number) {
  vi.spyOn(globalThis.crypto, 'getRandomValues').mockImplementation((tableau: ArrayBufferView) => {
    (tableau as Uint32Array)[0] = valeur;
    return tableau;
  });
}

describe('invitation code', () => {
  it.each([
    [42, '000042'],
    [0, '000000'],
    [1000042, '000042'],
    [4294967295, '967295'],
    [999999, '999999'],
  ])('draws %i and writes %s', (valeur, code) => {
    tirage(valeur);
    expect(nouveauCodeInvitation()).toBe(code);
  });

  it('gives six digits from the real random source', () => {
    const codes = new Set(Array.from({ length: 50 }, nouveauCodeInvitation));
    for (const code of codes) expect(code).toMatch(/^\d{6}$/);
    expect(codes.size).toBeGreaterThan(1);
  });
});

describe('join link', () => {
  it.each([
    ['http://192.168.1.20:47820', 'http://192.168.1.20:47820/rejoindre-equipe?invite=000042'],
    ['http://192.168.1.20:47820/', 'http://192.168.1.20:47820/rejoindre-equipe?invite=000042'],
    ['http://192.168.1.20:47820///', 'http://192.168.1.20:47820/rejoindre-equipe?invite=000042'],
    ['', '/rejoindre-equipe?invite=000042'],
  ])('on %j', (urlBase, lien) => expect(lienInvitation(urlBase, '000042')).toBe(lien));
});

describe('new invitation', () => {
  it('is active, expires 15 minutes after its creation and links to the given base', () => {
    tirage(42);
    const invitation = creerInvitation(
      {
        compteId: 'c-1',
        identifiant: 'awa',
        nomComplet: 'Awa Mabiala',
        telephoneWhatsapp: '+242 06 123 45 67',
        urlBase: 'http://10.0.0.5:47820/',
      },
      new Date('2026-06-01T13:50:00.000Z'),
    );
    expect(invitation).toEqual({
      code: '000042',
      collaborateur_id: 'c-1',
      identifiant: 'awa',
      nom_complet: 'Awa Mabiala',
      telephone_whatsapp: '+242 06 123 45 67',
      lien_local: 'http://10.0.0.5:47820/rejoindre-equipe?invite=000042',
      cree_le: '2026-06-01T13:50:00.000Z',
      expire_le: '2026-06-01T14:05:00.000Z',
      expire_le_ms: Date.parse('2026-06-01T14:05:00.000Z'),
      statut: 'active',
    });
  });
});
