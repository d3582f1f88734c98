/**
 * The audit journal: append-only, each entry chained to the previous one by SHA-256, so that
 * a changed, removed, inserted or reordered entry is found by verification.
 */
import { base, connexionBrute } from './base';
import { HASH_INITIAL, horodatageSuivant, texteChainage, type EntreeJournal } from './EntreeJournal';
import { empreinteSha256 } from './empreinteSha256';
import { nouvelUuid } from './nouvelUuid';
import { attendreRequete } from './attendreRequete';

export interface ResultatVerification {
  intact: boolean;
  total: number;
  anomalieIndex?: number;
}

/**
 * Entries per request while verifying: each batch is hashed while the database reads the next
 * ones, and no batch holds the page for long.
 */
export const TAILLE_LOT_VERIFICATION = 500;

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

/** IndexedDB's key order, with the common case of two texts compared directly. */
function comparerCles(a: IDBValidKey, b: IDBValidKey): number {
  if (typeof a === 'string' && typeof b === 'string') return a < b ? -1 : a > b ? 1 : 0;
  return indexedDB.cmp(a, b);
}

/** Whether `horodatage` can be a key of the `horodatage` index, i.e. whether the entry is in journal order at all. */
function estCle(valeur: unknown): valeur is IDBValidKey {
  if (typeof valeur === 'string') return true;
  try {
    indexedDB.cmp(valeur, valeur);
    return true;
  } catch {
    return false;
  }
}

interface EntreeLue {
  entree: EntreeJournal;
  /** Its own digest matches its six fields. */
  empreinteJuste: boolean;
}

/**
 * Every entry, each with the check of its own digest. The entries come in key order, a batch
 * at a time, the next one asked for before the current one is hashed so the database reads while
 * the page hashes; the journal order is restored afterwards.
 */
function lireEtHacher(bd: IDBDatabase): Promise<EntreeLue[]> {
  return new Promise((resolve, reject) => {
    const transaction = bd.transaction(base.journal.name, 'readonly');
    const store = transaction.objectStore(base.journal.name);
    const lues: EntreeLue[] = [];
    const lireApres = (cle: IDBValidKey | undefined) => {
      const lot = store.getAll(cle === undefined ? null : IDBKeyRange.lowerBound(cle, true), TAILLE_LOT_VERIFICATION);
      lot.onsuccess = () => {
        const entrees = lot.result as EntreeJournal[];
        const derniere = entrees.at(-1);
        if (entrees.length === TAILLE_LOT_VERIFICATION && derniere) lireApres(derniere.id);
        for (const entree of entrees)
          lues.push({ entree, empreinteJuste: empreinteSha256(texteChainage(entree)) === entree.hash_courant });
      };
    };
    lireApres(undefined);
    transaction.oncomplete = () => resolve(lues);
    transaction.onabort = () => reject(transaction.error ?? new DOMException('Lecture interrompue', 'AbortError'));
  });
}

/**
 * Checks the whole chain in journal order (the `horodatage` index: by timestamp, then by id)
 * and reports the first bad position: an entry whose digest does not match its fields, or that
 * does not chain to the entry before it.
 */
export async function verifierJournal(): Promise<ResultatVerification> {
  const lues = await lireEtHacher(await connexionBrute());
  const ordre = lues
    .filter((lue) => estCle(lue.entree.horodatage))
    .sort(
      (a, b) => comparerCles(a.entree.horodatage, b.entree.horodatage) || comparerCles(a.entree.id as IDBValidKey, b.entree.id),
    );
  let attendu = HASH_INITIAL;
  for (const [position, { entree, empreinteJuste }] of ordre.entries()) {
    if (entree.hash_precedent !== attendu || !empreinteJuste)
      return { intact: false, total: lues.length, anomalieIndex: position };
    attendu = entree.hash_courant;
  }
  return { intact: true, total: ordre.length };
}

/** The latest entries, newest first, at most `nombre` of them. */
export function lireDernieresEntrees(nombre: number): Promise<EntreeJournal[]> {
  return base.journal.orderBy('horodatage').reverse().limit(nombre).toArray();
}
