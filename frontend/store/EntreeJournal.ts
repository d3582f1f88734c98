/** One entry of the hash-chained audit journal. */
export interface EntreeJournal {
  id: string;
  /** ISO 8601 UTC with milliseconds; strictly increasing from one entry to the next. */
  horodatage: string;
  utilisateur: string;
  action: string;
  cible: string;
  details: string;
  hash_precedent: string;
  hash_courant: string;
}

/** `hash_precedent` of the very first entry. */
export const HASH_INITIAL = '0'.repeat(64);

/** The text whose SHA-256 digest is an entry's `hash_courant`: six fields joined by "|", unescaped. */
export function texteChainage(
  entree: Pick<EntreeJournal, 'hash_precedent' | 'horodatage' | 'utilisateur' | 'action' | 'cible' | 'details'>,
): string {
  return [entree.hash_precedent, entree.horodatage, entree.utilisateur, entree.action, entree.cible, entree.details].join('|');
}

/**
 * The `horodatage` of the next entry: now, or one millisecond after the last entry when the
 * clock has not moved past it. Entries then never share a timestamp, so ordering by timestamp
 * always gives the order of appending and the chain verifies even for appends in a tight loop.
 */
export function horodatageSuivant(dernier: string | undefined, maintenant: number = Date.now()): string {
  const precedent = dernier === undefined ? Number.NaN : Date.parse(dernier);
  const instant = Number.isNaN(precedent) ? maintenant : Math.max(maintenant, precedent + 1);
  return new Date(instant).toISOString();
}
