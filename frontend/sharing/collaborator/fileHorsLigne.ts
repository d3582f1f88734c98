/**
 * The offline queue: mutation requests the owner device has not accepted yet, oldest first, in
 * localStorage so that they survive a reload and the closing of the tab. A value that cannot be
 * read counts as an empty queue; a storage that refuses writes is ignored (the queue in memory
 * still works for this page).
 */
import type { RequeteMutation } from '../types';

export const CLE_FILE_HORS_LIGNE = 'vontar-wifi-offline-queue';

export type StockageCle = Pick<Storage, 'getItem' | 'setItem' | 'removeItem'>;

function estRequete(valeur: unknown): valeur is RequeteMutation {
  if (typeof valeur !== 'object' || valeur === null) return false;
  const r = valeur as Record<string, unknown>;
  return typeof r['op_uuid'] === 'string' && (r['type'] === 'upsert' || r['type'] === 'delete') && typeof r['table'] === 'string';
}

export function lireFile(stockage: StockageCle | undefined): RequeteMutation[] {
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

export function ecrireFile(stockage: StockageCle | undefined, file: readonly RequeteMutation[]): void {
  try {
    stockage?.setItem(CLE_FILE_HORS_LIGNE, JSON.stringify(file));
  } catch {
    // Private browsing or a full storage: the queue lives in memory for this page only.
  }
}

/** The queue with `requete` appended after any entry of the same `op_uuid` was taken out. */
export function ajouterALaFile(file: readonly RequeteMutation[], requete: RequeteMutation): RequeteMutation[] {
  return [...file.filter((entree) => entree.op_uuid !== requete.op_uuid), requete];
}
