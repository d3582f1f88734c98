import { beforeEach, describe, expect, it } from 'vitest';
import { baseVide } from '../testing/baseVide';
import type { Compte } from './Compte';
import { lireInvitations } from './invitations/listeInvitations';
import { verifierInvitation } from './invitations/verifierInvitation';
import { renouvelerInvitation } from './renouvelerInvitation';

const compte: Compte = {
  id: 'id-awa',
  identifiant: 'awa',
  nom_affiche: 'awa',
  nom_complet: 'Awa Mabiala',
  role: 'operateur',
  sel_hex: '',
  pin_hash_hex: '',
  actif: true,
  cree_le: '2026-01-01T00:00:00.000Z',
};

beforeEach(baseVide);

describe('invitation renewal', () => {
  it('puts a new invitation in front and leaves the older one usable until its own expiry', async () => {
    const premiere = await renouvelerInvitation(
      compte,
      { urlBase: 'http://owner.local', invitations: [] },
      new Date('2026-06-01T13:50:00Z'),
    );
    const seconde = await renouvelerInvitation(
      compte,
      { urlBase: 'http://owner.local', invitations: premiere.invitations },
      new Date('2026-06-01T14:00:00Z'),
    );

    expect(seconde.invitations).toEqual([seconde.invitation, premiere.invitation]);
    expect(await lireInvitations()).toEqual(seconde.invitations);
    expect(seconde.invitation).toMatchObject({
      collaborateur_id: 'id-awa',
      telephone_whatsapp: '',
      lien_local: `http://owner.local/rejoindre-equipe?invite=${seconde.invitation.code}`,
    });
    expect(seconde.message).toBe(`Nouvelle invitation 15 minutes générée pour Awa Mabiala : code ${seconde.invitation.code}.`);

    const premiereCode = premiere.invitation.code;
    expect(verifierInvitation(premiere.invitation, premiereCode, Date.parse('2026-06-01T14:05:00Z'))).toEqual({ valide: true });
  });
});
