import { pbkdf2Sync } from 'node:crypto';
import { describe, expect, it } from 'vitest';
import type { Compte } from './Compte';
import { MESSAGES_DEVERROUILLAGE as M, messageAttente, verifierDeverrouillage } from './verifierDeverrouillage';
import { LimiteurDeverrouillage } from './LimiteurDeverrouillage';

function compte(identifiant: string, pin: string, actif = true, sel = '0f'.repeat(16)): Compte {
  return {
    id: `id-${identifiant}`,
    identifiant,
    nom_affiche: identifiant,
    nom_complet: identifiant,
    role: 'proprietaire',
    sel_hex: sel,
    pin_hash_hex: pbkdf2Sync(pin, Buffer.from(sel, 'hex'), 600000, 32, 'sha256').toString('hex'),
    actif,
    cree_le: '2025-01-01T00:00:00.000Z',
  };
}

const admin = compte('Admin', '123456');
const marie = compte('marie', '654321', true, 'a1'.repeat(16));
const revoque = compte('paul', '111111', false);
const COMPTES = [admin, revoque, marie];

const verifier = (identifiant: string, pin: string, limiteur = new LimiteurDeverrouillage(null)) =>
  verifierDeverrouillage(COMPTES, identifiant, pin, { limiteur, maintenant: () => 1_000_000 });

describe('local unlock check', () => {
  it.each([
    ['the owner typed in lower case', ' admin ', '123456', admin],
    ['the owner typed in capitals', 'ADMIN', '123456', admin],
    ['a collaborator with its own PIN', 'Marie', '654321', marie],
  ])('unlocks %s', async (_cas, identifiant, pin, attendu) => {
    expect(await verifier(identifiant, pin)).toEqual({ ok: true, compte: attendu });
  });

  it.each([
    ['an empty identifiant', '  ', '123456', M.identifiantVide, false],
    ['a short PIN', 'admin', '12345', M.pinInvalide, false],
    ['a PIN with a letter', 'admin', '12345a', M.pinInvalide, false],
    ['an unknown identifiant', 'inconnu', '123456', M.introuvable, false],
    ['a revoked account with its right PIN', 'paul', '111111', M.revoque, false],
    ['a wrong PIN', 'admin', '654321', M.pinIncorrect, true],
    ["another account's PIN", 'marie', '123456', M.pinIncorrect, true],
  ])('refuses %s', async (_cas, identifiant, pin, message, viderPin) => {
    expect(await verifier(identifiant, pin)).toEqual({ ok: false, message, viderPin });
  });

  it('reports a check that could not run on a damaged salt', async () => {
    const abime = { ...admin, sel_hex: 'pas-un-sel' };
    expect(await verifierDeverrouillage([abime], 'admin', '123456', { limiteur: new LimiteurDeverrouillage(null) })).toEqual({
      ok: false,
      message: M.verificationImpossible,
      viderPin: true,
    });
  });

  it('makes an account wait after five wrong PINs, without hashing, and forgets after a right one', async () => {
    const limiteur = new LimiteurDeverrouillage(null);
    for (let i = 0; i < 5; i++) limiteur.noterEchec('Admin', 1_000_000);
    expect(await verifier('admin', '123456', limiteur)).toEqual({ ok: false, message: messageAttente(30_000), viderPin: true });
    // Other accounts are not held up by one account's failures.
    expect((await verifier('marie', '654321', limiteur)).ok).toBe(true);

    const apres = await verifierDeverrouillage(COMPTES, 'admin', '123456', { limiteur, maintenant: () => 1_030_000 });
    expect(apres.ok).toBe(true);
    expect(limiteur.attenteRestante('admin', 1_030_000)).toBe(0);
  });

  it('counts a wrong PIN against the account', async () => {
    const limiteur = new LimiteurDeverrouillage(null);
    for (let i = 0; i < 4; i++) limiteur.noterEchec('admin', 1_000_000);
    expect(limiteur.attenteRestante('admin', 1_000_000)).toBe(0);
    await verifier('ADMIN', '000000', limiteur);
    expect(limiteur.attenteRestante('admin', 1_000_000)).toBe(30_000);
  });
});
