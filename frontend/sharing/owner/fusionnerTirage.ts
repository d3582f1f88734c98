/**
 * What the owner takes from the accounts and invitations a pull hands back. The server's lists
 * are copies of an older snapshot with the few members it may change; replacing the owner's lists
 * with them would undo what the owner did since (a revocation, a new invitation). So the owner
 * keeps its own records and takes from the server only what the server itself writes.
 */
import type { Compte } from '../../accounts/Compte';
import type { Invitation } from '../../accounts/invitations/Invitation';
import { estObjet } from '../../documents/identity/estObjet';

const texte = (valeur: unknown): valeur is string => typeof valeur === 'string';

/**
 * The local accounts a collaborator's first access changed on the server, with the new salt and
 * hashes and the first-access flag cleared; everything else (role, `actif`, names) stays the
 * owner's. The server changes secrets only at a first access, so an account whose local copy no
 * longer awaits one keeps its secrets: a server copy from before an owner's change must not undo it.
 * Accounts the owner does not hold are ignored: the server cannot create one.
 */
export function comptesAPrendre(locaux: readonly Compte[], duServeur: readonly unknown[]): Compte[] {
  const parId = new Map(locaux.map((compte) => [compte.id, compte]));
  const aEcrire: Compte[] = [];
  for (const distant of duServeur) {
    if (!estObjet(distant) || !texte(distant['id'])) continue;
    const local = parId.get(distant['id']);
    if (!local || local.premier_acces !== true || distant['premier_acces'] === true) continue;
    const { sel_hex, pin_hash_hex, mot_de_passe_hash_hex } = distant;
    if (!texte(sel_hex) || !texte(pin_hash_hex) || sel_hex === '' || pin_hash_hex === '') continue;
    const compte: Compte = { ...local, sel_hex, pin_hash_hex, premier_acces: false };
    if (texte(mot_de_passe_hash_hex) && mot_de_passe_hash_hex !== '') compte.mot_de_passe_hash_hex = mot_de_passe_hash_hex;
    aEcrire.push(compte);
  }
  return aEcrire;
}

/** The statuses the server writes, and the local ones it may still move on from. */
const STATUTS_SERVEUR = new Set(['reservee', 'consommee', 'expiree']);
const RANG: Record<string, number> = { active: 0, reservee: 1, expiree: 2, consommee: 2, annulee: 3 };

/**
 * The owner's invitation list, in its own order, with the status the server reports for each
 * code the owner holds, when that status moves the invitation forward (a used code never becomes
 * active again). Invitations created since the server's copy are kept; codes the owner no longer
 * holds are not brought back.
 */
export function invitationsFusionnees(locales: readonly Invitation[], duServeur: readonly unknown[]): Invitation[] {
  const statutParCode = new Map<string, string>();
  for (const distante of duServeur) {
    if (!estObjet(distante) || !texte(distante['code']) || !texte(distante['statut'])) continue;
    if (STATUTS_SERVEUR.has(distante['statut'])) statutParCode.set(distante['code'], distante['statut']);
  }
  return locales.map((invitation) => {
    const statut = statutParCode.get(invitation.code);
    if (statut === undefined || statut === invitation.statut) return invitation;
    const rangLocal = RANG[invitation.statut] ?? 0;
    return RANG[statut]! > rangLocal ? { ...invitation, statut } : invitation;
  });
}
