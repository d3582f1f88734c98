/**
 * What checked markers received from another device do here, decided before anything is written:
 *
 * - a marker deletes a record only when it is newer than the record's last change (`modifie_le`,
 *   else `cree_le`; a record with neither gives way): a record changed after its deletion
 *   elsewhere is kept, and the marker is not stored, since the record lives on;
 * - a marker dated before the last restore of its module is ignored: the restore brought back
 *   what that module holds;
 * - a marker for a pair already stored replaces it only when newer;
 * - markers that bear on this device (a record held here, a pair already stored) go first. Those
 *   that do not only fill free room: they never push a stored marker out, and a module takes
 *   them only up to `MAX_TOMBSTONES_RECUS_PAR_MODULE` markers, so a flood aimed at one module
 *   leaves room for the others; at most `MAX_TOMBSTONES` markers of one list are taken at all.
 *   (Deletions made here still push the oldest markers out, as they always have.)
 */
import type { Valeurs } from '../model/types';
import { MAX_TOMBSTONES, type Tombstone } from './fusionnerTombstones';
import type { RestaurationsModules } from './restaurationsModules';

/** Half of the list: a flood in one module can never take the whole of it. */
export const MAX_TOMBSTONES_RECUS_PAR_MODULE = MAX_TOMBSTONES / 2;

export interface BilanTombstones {
  /** Markers that deleted a record here or entered or renewed the stored list. */
  appliques: number;
  /** Older than the record held here or than the last restore of their module. */
  perimes: number;
  /** Already stored with the same or a later date. */
  connus: number;
  /** Beyond what a list may add here. */
  horsLimite: number;
}

export interface DecisionTombstones {
  /** The stored list once the received markers are in. */
  liste: Tombstone[];
  /** The records to delete (the markers that delete them). */
  suppressions: Tombstone[];
  listeModifiee: boolean;
  bilan: BilanTombstones;
}

export const clePaire = (table: string, id: string): string => `${table}\u0000${id}`;

/** When a record last changed, if it says. */
export function instantFiche(fiche: Valeurs): number | undefined {
  for (const champ of ['modifie_le', 'cree_le']) {
    const instant = typeof fiche[champ] === 'string' ? Date.parse(fiche[champ]) : NaN;
    if (Number.isFinite(instant)) return instant;
  }
  return undefined;
}

export function deciderTombstones(
  valides: readonly Tombstone[],
  stockes: readonly Tombstone[],
  ficheLocale: (table: string, id: string) => Valeurs | undefined,
  restaurations: Readonly<RestaurationsModules>,
): DecisionTombstones {
  const liste = [...stockes];
  const positions = new Map<string, number>();
  const parModule = new Map<string, number>();
  liste.forEach((m, i) => {
    positions.set(clePaire(m.table, m.id), i);
    parModule.set(m.table, (parModule.get(m.table) ?? 0) + 1);
  });
  const bilan: BilanTombstones = { appliques: 0, perimes: 0, connus: 0, horsLimite: 0 };
  const suppressions = new Map<string, Tombstone>();
  let listeModifiee = false;

  const porteIci = (m: Tombstone) => positions.has(clePaire(m.table, m.id)) || ficheLocale(m.table, m.id) !== undefined;
  const ordre = [...valides.filter(porteIci), ...valides.filter((m) => !porteIci(m))];

  for (const m of ordre) {
    if (bilan.appliques >= MAX_TOMBSTONES) {
      bilan.horsLimite++;
      continue;
    }
    const instant = Date.parse(m.deleted_at);
    const restauration = Date.parse(restaurations[m.table] ?? '');
    if (instant <= restauration) {
      bilan.perimes++;
      continue;
    }
    const cle = clePaire(m.table, m.id);
    const fiche = suppressions.has(cle) ? undefined : ficheLocale(m.table, m.id);
    if (fiche) {
      const change = instantFiche(fiche);
      if (change !== undefined && instant <= change) {
        bilan.perimes++;
        continue;
      }
      suppressions.set(cle, m);
    }
    const position = positions.get(cle);
    if (position !== undefined) {
      const stocke = Date.parse(liste[position]!.deleted_at);
      if (instant > stocke || !Number.isFinite(stocke)) {
        liste[position] = m;
        listeModifiee = true;
      } else if (!fiche) {
        bilan.connus++;
        continue;
      }
    } else {
      const admis = (parModule.get(m.table) ?? 0) < MAX_TOMBSTONES_RECUS_PAR_MODULE && liste.length < MAX_TOMBSTONES;
      if (!fiche && !admis) {
        bilan.horsLimite++;
        continue;
      }
      positions.set(cle, liste.length);
      parModule.set(m.table, (parModule.get(m.table) ?? 0) + 1);
      liste.push(m);
      listeModifiee = true;
    }
    bilan.appliques++;
  }
  return {
    liste: liste.length > MAX_TOMBSTONES ? liste.slice(liste.length - MAX_TOMBSTONES) : liste,
    suppressions: [...suppressions.values()],
    listeModifiee,
    bilan,
  };
}
