/**
 * A team invitation: a 6-digit code valid for 15 minutes, tied to one collaborator account,
 * with the join link to the owner's sharing server. The list of the 30 newest lives in `meta`.
 */

export type StatutInvitation = 'active' | 'reservee' | 'consommee' | 'expiree' | 'annulee' | string;

export interface Invitation {
  /** Six digits, leading zeros kept. */
  code: string;
  collaborateur_id: string;
  identifiant: string;
  nom_complet: string;
  telephone_whatsapp: string;
  /** Base URL without trailing slashes + "/rejoindre-equipe?invite=" + code. */
  lien_local: string;
  cree_le: string;
  expire_le: string;
  expire_le_ms?: number;
  statut: StatutInvitation;
}

/** The `meta` key of the invitation list. */
export const CLE_INVITATIONS = 'invitations_equipe';
/** How long an invitation stays valid. */
export const DUREE_INVITATION_MS = 900000;
/** How many invitations the list keeps, newest first. */
export const TAILLE_LISTE_INVITATIONS = 30;
