import { pbkdf2Sync } from 'node:crypto';
import { beforeEach, describe, expect, it } from 'vitest';
import { base } from '../store/base';
import { baseVide } from '../testing/baseVide';
import { creerCollaborateur, MESSAGES_COLLABORATEUR, type DemandeCollaborateur } from './creerCollaborateur';
import type { Invitation } from './invitations/Invitation';
import { lireInvitations } from './invitations/listeInvitations';
import { lireComptes, tableComptes } from './tableComptes';
import { PROPRIETAIRE_EXEMPLE as PROPRIETAIRE } from '../testing/comptesExemples';

const hash = (secret: string, sel: string) => pbkdf2Sync(secret, Buffer.from(sel, 'hex'), 600000, 32, 'sha256').toString('hex');

function demande(champs: Partial<DemandeCollaborateur> = {}): DemandeCollaborateur {
  return {
    nomComplet: '  Awa Mabiala ',
    identifiant: ' Awa.M ',
    motDePasse: 'secret1',
    pin: '135790',
    role: 'gestionnaire',
    telephoneWhatsapp: ' +242 06 123 45 67 ',
    ...champs,
  };
}

const ancienne = (code: string) => ({ code, statut: 'active' }) as Invitation;
const contexte = { auteur: 'Admin', urlBase: 'http://192.168.1.20:47820/', invitations: [] as Invitation[] };

beforeEach(async () => {
  await baseVide();
  await tableComptes().add(PROPRIETAIRE);
});

async function rienEcrit() {
  expect(await lireComptes()).toEqual([PROPRIETAIRE]);
  expect(await base.meta.count()).toBe(0);
  expect(await base.journal.count()).toBe(0);
}

describe('collaborator creation', () => {
  it('stores the account with hashed secrets, its invitation first in the list, and the journal entry', async () => {
    const anciennes = [ancienne('111111'), ancienne('222222')];
    const maintenant = new Date('2026-06-01T13:50:00.000Z');
    const resultat = await creerCollaborateur(
      demande({ motDePasse: '      ' }),
      { ...contexte, invitations: anciennes },
      maintenant,
    );
    if (!resultat.ok) throw new Error(resultat.message);
    const { compte, invitation } = resultat;

    expect(compte).toMatchObject({
      identifiant: 'awa.m',
      nom_affiche: 'awa.m',
      nom_complet: 'Awa Mabiala',
      role: 'gestionnaire',
      actif: true,
      premier_acces: true,
      telephone_whatsapp: '+242 06 123 45 67',
      cree_le: '2026-06-01T13:50:00.000Z',
    });
    // One salt for both secrets; the six-space password hashed exactly as typed.
    expect(compte.pin_hash_hex).toBe(hash('135790', compte.sel_hex));
    expect(compte.mot_de_passe_hash_hex).toBe(hash('      ', compte.sel_hex));
    expect(await lireComptes()).toEqual([PROPRIETAIRE, compte]);

    expect(invitation).toMatchObject({
      collaborateur_id: compte.id,
      identifiant: 'awa.m',
      nom_complet: 'Awa Mabiala',
      telephone_whatsapp: '+242 06 123 45 67',
      lien_local: `http://192.168.1.20:47820/rejoindre-equipe?invite=${invitation.code}`,
      expire_le: '2026-06-01T14:05:00.000Z',
      statut: 'active',
    });
    expect(resultat.invitations).toEqual([invitation, ...anciennes]);
    expect(await lireInvitations()).toEqual(resultat.invitations);

    expect(await base.journal.toArray()).toMatchObject([
      { utilisateur: 'Admin', action: 'AJOUT_COLLABORATEUR', cible: 'awa.m', details: 'gestionnaire' },
    ]);
    expect(resultat.message).toBe(
      `Collaborateur créé (premier accès protégé). Invitation ${invitation.code} valable 15 minutes prête.`,
    );
  });

  it.each([
    ['an empty full name', { nomComplet: '   ' }],
    ['an empty identifiant', { identifiant: '  ' }],
    ['a 5-character password', { motDePasse: 'abcde' }],
    ['a 5-digit PIN', { pin: '13579' }],
    ['a 7-digit PIN', { pin: '1357913' }],
    ['a PIN with a letter', { pin: '13579a' }],
  ])('refuses %s and writes nothing', async (_cas, champs) => {
    expect(await creerCollaborateur(demande(champs), contexte)).toEqual({
      ok: false,
      message: MESSAGES_COLLABORATEUR.incomplet,
    });
    await rienEcrit();
  });

  it.each(['ADMIN', ' admin '])('refuses %j, the owner identifiant in another case', async (identifiant) => {
    expect(await creerCollaborateur(demande({ identifiant }), contexte)).toEqual({
      ok: false,
      message: MESSAGES_COLLABORATEUR.doublon,
    });
    await rienEcrit();
  });

  it('creates one account from two submits of the same identifiant at once', async () => {
    const resultats = await Promise.all([creerCollaborateur(demande(), contexte), creerCollaborateur(demande(), contexte)]);
    expect(resultats.filter((r) => r.ok)).toHaveLength(1);
    expect(resultats.find((r) => !r.ok)).toEqual({ ok: false, message: MESSAGES_COLLABORATEUR.doublon });
    expect(await tableComptes().count()).toBe(2);
    expect(await base.journal.count()).toBe(1);
  });

  it('keeps the 30 newest invitations, writes "proprietaire" without an author, and never makes an owner', async () => {
    const trente = Array.from({ length: 30 }, (_, i) => ancienne(String(i).padStart(6, '0')));
    const resultat = await creerCollaborateur(demande({ role: 'proprietaire' as 'lecteur' }), {
      ...contexte,
      auteur: '',
      invitations: trente,
    });
    if (!resultat.ok) throw new Error(resultat.message);
    expect(resultat.invitations).toHaveLength(30);
    expect(resultat.invitations.at(-1)?.code).toBe('000028');
    expect(resultat.compte.role).toBe('lecteur');
    expect(await base.journal.toArray()).toMatchObject([{ utilisateur: 'proprietaire', details: 'lecteur' }]);
  });

  it('writes nothing when the account cannot be stored, and says so', async () => {
    const refuser = () => {
      throw new Error('QuotaExceededError');
    };
    tableComptes().hook('creating', refuser);
    try {
      expect(await creerCollaborateur(demande(), contexte)).toEqual({
        ok: false,
        message: MESSAGES_COLLABORATEUR.enregistrementImpossible,
      });
    } finally {
      tableComptes().hook('creating').unsubscribe(refuser);
    }
    await rienEcrit();
  });
});
