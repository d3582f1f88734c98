/**
 * A fresh invitation for one collaborator account: a random 6-digit code valid for 15 minutes
 * and the join link on the address collaborators can reach.
 */
import { horodatageIso } from '../../store/horodatageIso';
import { DUREE_INVITATION_MS, type Invitation } from './Invitation';
import { lienInvitation } from './lienInvitation';

export interface DemandeInvitation {
  compteId: string;
  identifiant: string;
  nomComplet: string;
  telephoneWhatsapp: string;
  /** The sharing server's base URL when it runs, else the owner page's origin. */
  urlBase: string;
}

/** Six decimal digits from a 32-bit value of the cryptographic source, leading zeros kept. */
export function nouveauCodeInvitation(): string {
  const [valeur = 0] = globalThis.crypto.getRandomValues(new Uint32Array(1));
  return String(valeur % 1000000).padStart(6, '0');
}

export function creerInvitation(demande: DemandeInvitation, maintenant: Date = new Date()): Invitation {
  const code = nouveauCodeInvitation();
  const expireLeMs = maintenant.getTime() + DUREE_INVITATION_MS;
  return {
    code,
    collaborateur_id: demande.compteId,
    identifiant: demande.identifiant,
    nom_complet: demande.nomComplet,
    telephone_whatsapp: demande.telephoneWhatsapp,
    lien_local: lienInvitation(demande.urlBase, code),
    cree_le: horodatageIso(maintenant),
    expire_le: horodatageIso(new Date(expireLeMs)),
    expire_le_ms: expireLeMs,
    statut: 'active',
  };
}
