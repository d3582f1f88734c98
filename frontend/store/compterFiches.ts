/**
 * Record counts without reading records. `est_formation` is a boolean, and booleans are not
 * index keys, so training records cannot be counted by index. The `meta` row "comptes_fiches"
 * holds, per module store, the number of records (`total`) and of training records
 * (`formation`); every store write keeps it in the same transaction as the records it changes.
 * Non-training records are then the store's `count()` minus `formation`. The stored `total`
 * guards the row: when the store's real count differs (a database from before this row, or
 * records written directly, as a restore or a merge may do) the store is recounted once.
 *
 * The same row carries each store's `revision`, a fresh token at every write of the store, so
 * the records kept in memory (`cacheFiches`) can tell with one read whether the store changed
 * since they were loaded, whichever tab or path wrote it.
 */
import type { Table } from 'dexie';
import type { Valeurs } from '../model/types';
import { base } from './base';
import { estFormation } from './estFormation';
import { nouvelUuid } from './nouvelUuid';

export const CLE_COMPTES = 'comptes_fiches';

export interface CompteStore {
  total: number;
  formation: number;
  revision?: string;
}

type Comptes = Record<string, Partial<CompteStore> | undefined>;

/** A store's revision before and after a write. */
export interface Revisions {
  avant: string | undefined;
  apres: string;
}

const estCompte = (valeur: unknown): valeur is CompteStore =>
  typeof valeur === 'object' &&
  valeur !== null &&
  Number.isInteger((valeur as CompteStore).total) &&
  Number.isInteger((valeur as CompteStore).formation);

function comptesStockes(valeur: unknown): Comptes {
  return typeof valeur === 'object' && valeur !== null && !Array.isArray(valeur) ? (valeur as Comptes) : {};
}

/** The revision `table` has in the stored row, if any. */
export function revisionDe(valeur: unknown, table: string): string | undefined {
  const revision = comptesStockes(valeur)[table]?.revision;
  return typeof revision === 'string' ? revision : undefined;
}

/**
 * The row's new `valeur` after a write of `table` that added `total` records of which
 * `formation` in training (negative for removals), with a new revision for the table. A table
 * with no valid count yet gets only the revision: the next count establishes its figures.
 */
export function ajusterComptes(
  valeur: unknown,
  table: string,
  total: number,
  formation: number,
): { valeur: Comptes; revisions: Revisions } {
  const comptes = comptesStockes(valeur);
  const compte = comptes[table];
  const revisions = { avant: revisionDe(valeur, table), apres: nouvelUuid() };
  const figures = estCompte(compte) ? { total: compte.total + total, formation: compte.formation + formation } : {};
  return { valeur: { ...comptes, [table]: { ...figures, revision: revisions.apres } }, revisions };
}

/**
 * Records a write of `table` inside the caller's transaction, which must cover `meta`: the
 * counts change by `total` and `formation`, and the table gets a new revision.
 */
export async function mettreAJourComptes(table: string, total: number, formation: number): Promise<Revisions> {
  const { valeur, revisions } = ajusterComptes((await base.meta.get(CLE_COMPTES))?.valeur, table, total, formation);
  await base.meta.put({ cle: CLE_COMPTES, valeur });
  return revisions;
}

/**
 * Reads every record of a store once, counts it afresh and stores the result. The store was
 * written by a path that kept no count, so it gets a new revision as well.
 */
function recompter(store: Table<Valeurs, string>): Promise<CompteStore> {
  return base.transaction('rw', [store, base.meta], async () => {
    // One getAll beats a cursor step per record by far.
    const fiches = await store.toArray();
    const compte: CompteStore = {
      total: fiches.length,
      formation: fiches.filter(estFormation).length,
      revision: nouvelUuid(),
    };
    const comptes = comptesStockes((await base.meta.get(CLE_COMPTES))?.valeur);
    await base.meta.put({ cle: CLE_COMPTES, valeur: { ...comptes, [store.name]: compte } });
    return compte;
  });
}

/** Per store name, its maintained counts, checked against the store's real count (recounted when they differ). */
async function comptesVerifies(tables: readonly string[]): Promise<Record<string, CompteStore>> {
  const stores = tables.map((table) => base.fiches(table));
  const [totaux, ligne] = await base.transaction('r', [...stores, base.meta], () =>
    Promise.all([Promise.all(stores.map((store) => store.count())), base.meta.get(CLE_COMPTES)]),
  );
  const comptes = comptesStockes(ligne?.valeur);
  const resultat: Record<string, CompteStore> = {};
  for (const [i, store] of stores.entries()) {
    const stocke = comptes[store.name];
    resultat[store.name] =
      estCompte(stocke) && stocke.total === totaux[i] && stocke.formation >= 0 && stocke.formation <= stocke.total
        ? stocke
        : await recompter(store);
  }
  return resultat;
}

/** Per store name, the number of records outside training mode (sample records count). */
export async function compterFiches(tables: readonly string[]): Promise<Record<string, number>> {
  const comptes = await comptesVerifies(tables);
  return Object.fromEntries(Object.entries(comptes).map(([table, compte]) => [table, compte.total - compte.formation]));
}

/** Per store name, the number of training records. */
export async function compterFichesFormation(tables: readonly string[]): Promise<Record<string, number>> {
  const comptes = await comptesVerifies(tables);
  return Object.fromEntries(Object.entries(comptes).map(([table, compte]) => [table, compte.formation]));
}
