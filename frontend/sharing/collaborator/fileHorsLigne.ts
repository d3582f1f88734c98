/**
 * The offline queue: mutation requests the owner device has not accepted yet, oldest first, in
 * localStorage so that they survive a reload and the closing of the tab. A value that cannot be
 * read counts as an empty queue; a storage that refuses writes is ignored (the queue in memory
 * still works for this page).
 *
 * Each entry remembers the account that made it: a phone passed from one committee member to
 * another must not send the first one's changes under the second one's name and rights.
 */
import type { RequeteMutation } from '../types';

export const CLE_FILE_HORS_LIGNE = 'vontar-wifi-offline-queue';

export type StockageCle = Pick<Storage, 'getItem' | 'setItem' | 'removeItem'>;

/** A queued request and the account that made it; `compte_id` never leaves this device. */
export interface EntreeFile extends RequeteMutation {
  compte_id?: string;
}

function estRequete(valeur: unknown): valeur is EntreeFile {
  if (typeof valeur !== 'object' || valeur === null) return false;
  const r = valeur as Record<string, unknown>;
  return (
    typeof r['op_uuid'] === 'string' &&
    (r['type'] === 'upsert' || r['type'] === 'delete') &&
    typeof r['table'] === 'string' &&
    (r['compte_id'] === undefined || typeof r['compte_id'] === 'string')
  );
}

export function lireFile(stockage: StockageCle | undefined): EntreeFile[] {
  try {
    const brut = stockage?.getItem(CLE_FILE_HORS_LIGNE);
    if (!brut) return [];
    const lu: unknown = JSON.parse(brut);
    // Entries that are not requests could never be sent; they would block nothing but waste space.
    return Array.isArray(lu) ? lu.filter(estRequete) : [];
  } catch {
    return [];
  }
}

export function ecrireFile(stockage: StockageCle | undefined, file: readonly EntreeFile[]): void {
  try {
    stockage?.setItem(CLE_FILE_HORS_LIGNE, JSON.stringify(file));
  } catch {
    // Private browsing or a full storage: the queue lives in memory for this page only.
  }
}

/** The queue with `requete` appended after any entry of the same `op_uuid` was taken out. */
export function ajouterALaFile(file: readonly EntreeFile[], requete: EntreeFile): EntreeFile[] {
  return [...file.filter((entree) => entree.op_uuid !== requete.op_uuid), requete];
}

/**
 * Whether `entree` is for `compteId` to send. Entries queued before the queue knew its accounts
 * carry none; the next account to sign in sends them, as it always did.
 */
export function estDuCompte(entree: EntreeFile, compteId: string | undefined): boolean {
  return entree.compte_id === undefined || entree.compte_id === compteId;
}

/** The request as the server receives it, without what only this device needs. */
export function requeteAEnvoyer(entree: EntreeFile): RequeteMutation {
  const { compte_id: _compte, ...requete } = entree;
  return requete;
}
