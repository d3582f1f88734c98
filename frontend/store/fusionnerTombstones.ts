/**
 * Deletion markers ("tombstones") and the rules of their list: one marker per (table, id),
 * kept in the order each pair first entered, a newer marker replacing the old one in place,
 * and only the last 2000 kept.
 */
export interface Tombstone {
  table: string;
  id: string;
  deleted_at: string;
  deleted_by: string;
}

export const MAX_TOMBSTONES = 2000;

/** The `meta` row that holds the marker list. */
export const CLE_TOMBSTONES = 'tombstones_sync';

const clePaire = (marqueur: Pick<Tombstone, 'table' | 'id'>): string => `${String(marqueur.table)}\u0000${String(marqueur.id)}`;

/** The stored list with `nouveaux` merged in under the order rules, capped at 2000. */
export function fusionnerTombstones(liste: readonly Tombstone[], nouveaux: readonly Tombstone[]): Tombstone[] {
  const resultat = [...liste];
  const positions = new Map<string, number>();
  resultat.forEach((marqueur, i) => positions.set(clePaire(marqueur), i));
  for (const marqueur of nouveaux) {
    const cle = clePaire(marqueur);
    const position = positions.get(cle);
    if (position === undefined) {
      positions.set(cle, resultat.length);
      resultat.push(marqueur);
    } else {
      resultat[position] = marqueur;
    }
  }
  return resultat.length > MAX_TOMBSTONES ? resultat.slice(resultat.length - MAX_TOMBSTONES) : resultat;
}

/** A stored `valeur` that is not a list reads as no markers at all. */
export function listeTombstones(valeur: unknown): Tombstone[] {
  return Array.isArray(valeur) ? (valeur as Tombstone[]) : [];
}
