/**
 * A new 15-minute invitation for an existing collaborator. Earlier invitations of the account
 * stay in the list and stay usable until they expire or are used.
 */
import type { Compte } from './Compte';
import { creerInvitation } from './invitations/creerInvitation';
import type { Invitation } from './invitations/Invitation';
import { ajouterInvitation, ecrireInvitations } from './invitations/listeInvitations';

export interface InvitationRenouvelee {
  invitation: Invitation;
  invitations: Invitation[];
  message: string;
}

export async function renouvelerInvitation(
  compte: Compte,
  contexte: { urlBase: string; invitations: readonly Invitation[] },
  maintenant: Date = new Date(),
): Promise<InvitationRenouvelee> {
  const invitation = creerInvitation(
    {
      compteId: compte.id,
      identifiant: compte.identifiant,
      nomComplet: compte.nom_complet,
      telephoneWhatsapp: compte.telephone_whatsapp ?? '',
      urlBase: contexte.urlBase,
    },
    maintenant,
  );
  const invitations = ajouterInvitation(contexte.invitations, invitation);
  await ecrireInvitations(invitations);
  return {
    invitation,
    invitations,
    message: `Nouvelle invitation 15 minutes générée pour ${compte.nom_complet} : code ${invitation.code}.`,
  };
}
