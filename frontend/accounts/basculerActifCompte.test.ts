import { beforeEach, describe, expect, it } from 'vitest';
import { base } from '../store/base';
import { baseVide } from '../testing/baseVide';
import { basculerActifCompte } from './basculerActifCompte';
import type { Compte } from './Compte';
import { tableComptes } from './tableComptes';

function compte(identifiant: string, role: string, champs: Partial<Compte> = {}): Compte {
  return {
    id: `id-${identifiant}`,
    identifiant,
    nom_affiche: identifiant,
    nom_complet: identifiant,
    role,
    sel_hex: 'a'.repeat(32),
    pin_hash_hex: 'b'.repeat(64),
    actif: true,
    premier_acces: true,
    cree_le: '2026-01-01T00:00:00.000Z',
    ...champs,
  };
}

beforeEach(baseVide);

describe('revoke or reactivate', () => {
  it('revokes, then reactivates, journalling each with the role', async () => {
    const awa = compte('awa', 'operateur');
    await tableComptes().add(awa);

    const revoque = await basculerActifCompte(awa, 'Admin');
    expect(revoque).toMatchObject({ change: true, message: 'Accès de awa révoqué immédiatement.' });
    expect((await tableComptes().get(awa.id))?.actif).toBe(false);

    const reactive = await basculerActifCompte({ ...awa, actif: false }, '');
    expect(reactive).toMatchObject({ change: true, message: 'Compte awa réactivé.' });
    expect((await tableComptes().get(awa.id))?.actif).toBe(true);

    expect(await base.journal.orderBy('horodatage').toArray()).toMatchObject([
      { utilisateur: 'Admin', action: 'REVOCATION_COLLAB', cible: 'awa', details: 'operateur' },
      { utilisateur: 'proprietaire', action: 'REACTIVATION_COLLAB', cible: 'awa', details: 'operateur' },
    ]);
  });

  it('does nothing for the owner account', async () => {
    const admin = compte('admin', 'proprietaire');
    await tableComptes().add(admin);
    expect(await basculerActifCompte(admin, 'admin')).toEqual({ change: false });
    expect((await tableComptes().get(admin.id))?.actif).toBe(true);
    expect(await base.journal.count()).toBe(0);
  });

  it('keeps personal credentials stored since the screen read the account', async () => {
    const vu = compte('awa', 'lecteur');
    const personnalise = { ...vu, premier_acces: false, sel_hex: 'c'.repeat(32), pin_hash_hex: 'd'.repeat(64) };
    await tableComptes().add(personnalise);

    await basculerActifCompte(vu, 'Admin');
    expect(await tableComptes().get(vu.id)).toEqual({ ...personnalise, actif: false });
  });
});
