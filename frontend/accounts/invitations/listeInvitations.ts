/**
 * The invitation list, newest first and at most 30, kept in `meta` as one row. The team screen
 * and the pulled server updates both replace it whole: the last write wins.
 */
import { base } from '../../store/base';
import { CLE_INVITATIONS, TAILLE_LISTE_INVITATIONS, type Invitation } from './Invitation';

function estInvitation(valeur: unknown): valeur is Invitation {
  return typeof valeur === 'object' && valeur !== null && typeof (valeur as Invitation).code === 'string';
}

/** The stored list; a missing or malformed row reads as an empty list. */
export async function lireInvitations(): Promise<Invitation[]> {
  const valeur = (await base.meta.get(CLE_INVITATIONS))?.valeur;
  return Array.isArray(valeur) ? valeur.filter(estInvitation) : [];
}

export async function ecrireInvitations(liste: readonly Invitation[]): Promise<void> {
  await base.meta.put({ cle: CLE_INVITATIONS, valeur: [...liste] });
}

/** The list with `invitation` in front, cut to its 30 newest entries. */
export function ajouterInvitation(liste: readonly Invitation[], invitation: Invitation): Invitation[] {
  return [invitation, ...liste].slice(0, TAILLE_LISTE_INVITATIONS);
}

/**
 * Each entry with its expiry in milliseconds, computed from `expire_le` where it is missing.
 * An unreadable date gives 1 (long past) rather than nothing: the server reads a missing or
 * zero expiry as "never expires".
 */
export function avecExpirationMs(liste: readonly Invitation[]): Invitation[] {
  return liste.map((invitation) => {
    if (typeof invitation.expire_le_ms === 'number' && Number.isFinite(invitation.expire_le_ms)) return invitation;
    const ms = Date.parse(invitation.expire_le);
    return { ...invitation, expire_le_ms: Number.isNaN(ms) ? 1 : ms };
  });
}
