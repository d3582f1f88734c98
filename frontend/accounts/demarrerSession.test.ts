// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { baseVide } from '../testing/baseVide';
import type { Compte } from './Compte';
import { tableComptes } from './tableComptes';
import { RAISON_PIN_AU_DEMARRAGE, RAISON_VERROUILLAGE_MANUEL } from './messageExpiration';
import { CLE_SESSION_COMPTE, lireSessionCompte, memoriserSessionCompte, oublierSessionCompte } from './lireSessionCompte';
import { choisirDepart, demarrerSession, deverrouillerSession, verrouillerSession } from './demarrerSession';

function compte(id: string, cree_le: string, actif = true): Compte {
  return {
    id,
    identifiant: id,
    nom_affiche: id,
    nom_complet: id,
    role: 'operateur',
    sel_hex: '00'.repeat(16),
    pin_hash_hex: '00'.repeat(32),
    actif,
    cree_le,
  };
}

const proprio = { ...compte('p', '2025-01-01T08:00:00.000Z'), role: 'proprietaire' };
const actif = compte('a', '2025-01-02T08:00:00.000Z');
const revoque = compte('r', '2025-01-03T08:00:00.000Z', false);

beforeEach(async () => {
  await baseVide();
  sessionStorage.clear();
});
afterEach(() => vi.unstubAllGlobals());

describe('session account id', () => {
  it('is written, read back and removed under its key', () => {
    expect(lireSessionCompte()).toBeNull();
    memoriserSessionCompte('abc');
    expect(sessionStorage.getItem(CLE_SESSION_COMPTE)).toBe('abc');
    expect(lireSessionCompte()).toBe('abc');
    oublierSessionCompte();
    expect(lireSessionCompte()).toBeNull();
  });

  it('is simply missing when session storage refuses access', () => {
    vi.stubGlobal('sessionStorage', {
      getItem: () => {
        throw new DOMException('refusé', 'SecurityError');
      },
      setItem: () => {
        throw new DOMException('plein', 'QuotaExceededError');
      },
      removeItem: () => {
        throw new DOMException('refusé', 'SecurityError');
      },
    });
    expect(() => memoriserSessionCompte('abc')).not.toThrow();
    expect(lireSessionCompte()).toBeNull();
    expect(() => oublierSessionCompte()).not.toThrow();
  });
});

describe('start decision', () => {
  it.each([
    ['no account', [], 'p', { etat: 'assistant' }],
    ['a session on an active account', [proprio, actif], 'a', { etat: 'deverrouille', compte: actif }],
    ['no session', [proprio, actif], null, { etat: 'verrouille', compte: proprio, raison: RAISON_PIN_AU_DEMARRAGE }],
    [
      'a session on a revoked account',
      [proprio, revoque],
      'r',
      { etat: 'verrouille', compte: proprio, raison: RAISON_PIN_AU_DEMARRAGE },
    ],
    ['a session on an unknown account', [proprio], 'x', { etat: 'verrouille', compte: proprio, raison: RAISON_PIN_AU_DEMARRAGE }],
  ] as const)('with %s', (_cas, comptes, idSession, attendu) => {
    expect(choisirDepart(comptes, idSession)).toEqual(attendu);
  });

  it('reads the accounts oldest first and resumes a session that survived a reload', async () => {
    await tableComptes().bulkPut([revoque, actif, proprio]);
    deverrouillerSession(actif);
    const depart = await demarrerSession();
    expect(depart).toMatchObject({ ok: true, etat: 'deverrouille', compte: actif });
    expect(depart.ok && depart.comptes.map((c) => c.id)).toEqual(['p', 'a', 'r']);
  });

  it('opens locked on the first account after a lock, and drops a stale id', async () => {
    await tableComptes().bulkPut([actif, proprio, revoque]);
    memoriserSessionCompte('r');
    expect(await demarrerSession()).toMatchObject({ ok: true, etat: 'verrouille', compte: proprio });
    expect(lireSessionCompte()).toBeNull();

    deverrouillerSession(actif);
    expect(verrouillerSession()).toEqual({ verrouille: true, raisonVerrouillage: RAISON_VERROUILLAGE_MANUEL });
    expect(await demarrerSession()).toMatchObject({ ok: true, etat: 'verrouille', raison: RAISON_PIN_AU_DEMARRAGE });
  });

  it('shows the first-start assistant on an empty device', async () => {
    expect(await demarrerSession()).toEqual({ ok: true, comptes: [], etat: 'assistant' });
  });
});
