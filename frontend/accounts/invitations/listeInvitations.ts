/**
 * The invitation list, newest first and at most 30, kept in `meta` as one row. The team screen
 * and the pulled server updates both replace it whole: the last write wins.
 */
import { base } from '../../store/base';
import { CLE_INVITATIONS, TAILLE_LISTE_INVITATIONS, type Invitation } from './Invitation';

/**
 * An entry that can be shown and published: an object with a text code whose values are all
 * plain JSON values. Anything else (a null left by a damaged write, a nested or binary value)
 * would stop the team screen or every snapshot built from the list.
 */
export function estInvitation(valeur: unknown): valeur is Invitation {
  if (typeof valeur !== 'object' || valeur === null || Array.isArray(valeur)) return false;
  if (typeof (valeur as Invitation).code !== 'string') return false;
  return Object.values(valeur).every(
    (v) => v === null || typeof v === 'string' || typeof v === 'boolean' || (typeof v === 'number' && Number.isFinite(v)),
  );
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
