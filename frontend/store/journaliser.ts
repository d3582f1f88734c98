/**
 * The audit journal: append-only, each entry chained to the previous one by SHA-256, so that
 * a changed, removed, inserted or reordered entry is found by verification.
 */
import Dexie from 'dexie';
import { base } from './base';
import { HASH_INITIAL, horodatageSuivant, texteChainage, type EntreeJournal } from './EntreeJournal';
import { sha256Hex } from './sha256Hex';
import { nouvelUuid } from './nouvelUuid';

export interface ResultatVerification {
  intact: boolean;
  total: number;
  anomalieIndex?: number;
}

/**
 * Appends one entry. Reading the last entry and adding the new one happen in one transaction
 * (joined to the caller's when it already covers the journal), so two appends never chain to
 * the same predecessor.
 */
export function journaliser(utilisateur: string, action: string, cible: string, details: string): Promise<EntreeJournal> {
  return base.transaction('rw', base.journal, async () => {
    const dernier = await base.journal.orderBy('horodatage').last();
    const entree: EntreeJournal = {
      id: nouvelUuid(),
      horodatage: horodatageSuivant(dernier?.horodatage),
      utilisateur,
      action,
      cible,
      details,
      hash_precedent: dernier?.hash_courant || HASH_INITIAL,
      hash_courant: '',
    };
    // WebCrypto is not an IndexedDB request: waitFor keeps the transaction alive meanwhile.
    entree.hash_courant = await Dexie.waitFor(sha256Hex(texteChainage(entree)));
    await base.journal.add(entree);
    return entree;
  });
}

/** Checks the whole chain in journal order and reports the first bad position. */
export async function verifierJournal(): Promise<ResultatVerification> {
  const entrees = await base.journal.orderBy('horodatage').toArray();
  const empreintes = await Promise.all(entrees.map((entree) => sha256Hex(texteChainage(entree))));
  let attendu = HASH_INITIAL;
  for (let i = 0; i < entrees.length; i++) {
    const entree = entrees[i]!;
    if (entree.hash_precedent !== attendu || empreintes[i] !== entree.hash_courant) {
      return { intact: false, total: entrees.length, anomalieIndex: i };
    }
    attendu = entree.hash_courant;
  }
  return { intact: true, total: entrees.length };
}

/** The latest entries, newest first, at most `nombre` of them. */
export function lireDernieresEntrees(nombre: number): Promise<EntreeJournal[]> {
  return base.journal.orderBy('horodatage').reverse().limit(nombre).toArray();
}
