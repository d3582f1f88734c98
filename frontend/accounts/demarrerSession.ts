/**
 * Where the owner device starts: the first-start assistant when it has no account, unlocked
 * on the account of a session that survived a reload, locked otherwise. Also the two
 * transitions of the lock, which keep the stored session id in step with it.
 */
import type { Compte } from './Compte';
import { lireComptes } from './tableComptes';
import { RAISON_PIN_AU_DEMARRAGE, RAISON_VERROUILLAGE_MANUEL } from './messageExpiration';
import { lireSessionCompte, memoriserSessionCompte, oublierSessionCompte } from './lireSessionCompte';

export type DepartSession =
  { etat: 'assistant' } | { etat: 'deverrouille'; compte: Compte } | { etat: 'verrouille'; compte: Compte; raison: string };

export type ResultatDemarrage = ({ ok: true; comptes: Compte[] } & DepartSession) | { ok: false; message: string };

export const MESSAGE_LECTURE_COMPTES_IMPOSSIBLE =
  "Les comptes de cet appareil n'ont pas pu être lus dans la base locale. Fermez puis rouvrez l'application ; si le problème persiste, vérifiez l'espace disque disponible.";

/** The start decision over the accounts (oldest first) and the stored session id. */
export function choisirDepart(comptes: readonly Compte[], idSession: string | null): DepartSession {
  const premier = comptes[0];
  if (!premier) return { etat: 'assistant' };
  const repris = idSession ? comptes.find((c) => c.id === idSession && c.actif === true) : undefined;
  if (repris) return { etat: 'deverrouille', compte: repris };
  return { etat: 'verrouille', compte: premier, raison: RAISON_PIN_AU_DEMARRAGE };
}

/** Reads the accounts and decides; a stale session id (revoked or unknown account) is dropped. */
export async function demarrerSession(): Promise<ResultatDemarrage> {
  let comptes: Compte[];
  try {
    comptes = await lireComptes();
  } catch {
    return { ok: false, message: MESSAGE_LECTURE_COMPTES_IMPOSSIBLE };
  }
  const depart = choisirDepart(comptes, lireSessionCompte());
  if (depart.etat === 'verrouille') oublierSessionCompte();
  return { ok: true, comptes, ...depart };
}

export interface EtatVerrou {
  verrouille: boolean;
  raisonVerrouillage: string;
}

/** Locks the owner device: a reload must ask for the PIN again. */
export function verrouillerSession(raison: string = RAISON_VERROUILLAGE_MANUEL): EtatVerrou {
  oublierSessionCompte();
  return { verrouille: true, raisonVerrouillage: raison };
}

/** Unlocks for `compte` (after a correct PIN or the owner's creation): a reload stays unlocked. */
export function deverrouillerSession(compte: Compte): EtatVerrou {
  memoriserSessionCompte(compte.id);
  return { verrouille: false, raisonVerrouillage: '' };
}
