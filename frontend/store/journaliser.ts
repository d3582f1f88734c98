/**
 * The audit journal: append-only, each entry chained to the previous one by SHA-256, so that
 * a changed, removed, inserted or reordered entry is found by verification.
 */
import { base } from './base';
import { HASH_INITIAL, horodatageSuivant, texteChainage, type EntreeJournal } from './EntreeJournal';
import { empreinteSha256 } from './empreinteSha256';
import { nouvelUuid } from './nouvelUuid';
import { attendreRequete } from './attendreRequete';

export interface ResultatVerification {
  intact: boolean;
  total: number;
  anomalieIndex?: number;
}

/** Entries read per request by verification: large enough to amortise a request, small enough to hash meanwhile. */
const TAILLE_LOT = 4000;

/** The last entry in journal order; one reverse cursor step on the `horodatage` index. */
export function derniereEntree(): Promise<EntreeJournal | undefined> {
  return base.journal.orderBy('horodatage').last();
}

/** The same, read straight from an IndexedDB transaction that covers the journal. */
export async function derniereEntreeDe(transaction: IDBTransaction): Promise<EntreeJournal | undefined> {
  const index = transaction.objectStore(base.journal.name).index('horodatage');
  const curseur = await attendreRequete(index.openCursor(null, 'prev'));
  return curseur?.value as EntreeJournal | undefined;
}

/** The entry that follows `dernier`, hashed synchronously so it can be built inside a transaction. */
export function entreeSuivante(
  dernier: EntreeJournal | undefined,
  utilisateur: string,
  action: string,
  cible: string,
  details: string,
): EntreeJournal {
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
  entree.hash_courant = empreinteSha256(texteChainage(entree));
  return entree;
}

/**
 * Appends one entry. Reading the last entry and adding the new one happen in one transaction
 * (joined to the caller's when it already covers the journal), so two appends never chain to
 * the same predecessor.
 */
export function journaliser(utilisateur: string, action: string, cible: string, details: string): Promise<EntreeJournal> {
  return base.transaction('rw', base.journal, async () => {
    const entree = entreeSuivante(await derniereEntree(), utilisateur, action, cible, details);
    await base.journal.add(entree);
    return entree;
  });
}

/**
 * The next `TAILLE_LOT` entries in journal order from timestamp `depuis`, leaving out the first
 * `dejaLues` entries of that timestamp (read by the previous batch; equal timestamps are ordered by id).
 */
async function lireLot(depuis: string | undefined, dejaLues: number): Promise<EntreeJournal[]> {
  const requete =
    depuis === undefined ? base.journal.orderBy('horodatage') : base.journal.where('horodatage').aboveOrEqual(depuis);
  return (await requete.limit(TAILLE_LOT + dejaLues).toArray()).slice(dejaLues);
}

/**
 * Checks the whole chain in journal order and reports the first bad position. Batches are read
 * one ahead: the next batch loads while the current one is hashed.
 */
export async function verifierJournal(): Promise<ResultatVerification> {
  let attendu = HASH_INITIAL;
  let position = 0;
  let dernierHorodatage: string | undefined;
  let memeHorodatage = 0;
  let lot = await lireLot(undefined, 0);
  while (lot.length > 0) {
    for (const entree of lot) {
      memeHorodatage = entree.horodatage === dernierHorodatage ? memeHorodatage + 1 : 1;
      dernierHorodatage = entree.horodatage;
    }
    const suivant = lot.length < TAILLE_LOT ? Promise.resolve([]) : lireLot(dernierHorodatage, memeHorodatage);
    for (const entree of lot) {
      if (entree.hash_precedent !== attendu || empreinteSha256(texteChainage(entree)) !== entree.hash_courant) {
        await suivant;
        return { intact: false, total: await base.journal.count(), anomalieIndex: position };
      }
      attendu = entree.hash_courant;
      position++;
    }
    lot = await suivant;
  }
  return { intact: true, total: position };
}

/** The latest entries, newest first, at most `nombre` of them. */
export function lireDernieresEntrees(nombre: number): Promise<EntreeJournal[]> {
  return base.journal.orderBy('horodatage').reverse().limit(nombre).toArray();
}
