/**
 * Record counts without reading records. `est_formation` is a boolean, and booleans are not
 * index keys, so training records cannot be counted by index. The `meta` row "comptes_fiches"
 * holds, per module store, the number of records (`total`) and of training records
 * (`formation`); every store write keeps it in the same transaction as the records it changes.
 * Non-training records are then the store's `count()` minus `formation`. The stored `total`
 * guards the row: when the store's real count differs (a database from before this row, or
 * records written directly, as a restore or a merge may do) the store is recounted once.
 */
import type { Table } from 'dexie';
import type { Valeurs } from '../model/types';
import { base } from './base';
import { estFormation } from './lireFiches';

export const CLE_COMPTES = 'comptes_fiches';

export interface CompteStore {
  total: number;
  formation: number;
}

type Comptes = Record<string, CompteStore>;

const estCompte = (valeur: unknown): valeur is CompteStore =>
  typeof valeur === 'object' &&
  valeur !== null &&
  Number.isInteger((valeur as CompteStore).total) &&
  Number.isInteger((valeur as CompteStore).formation);

function comptesStockes(valeur: unknown): Comptes {
  return typeof valeur === 'object' && valeur !== null && !Array.isArray(valeur) ? (valeur as Comptes) : {};
}

/**
 * The row's new `valeur` after `table` gained `total` records of which `formation` in training
 * (negative for removals), or undefined when the row need not be written: nothing changed, or
 * the table has no valid count yet (the next count establishes it).
 */
export function ajusterComptes(valeur: unknown, table: string, total: number, formation: number): Comptes | undefined {
  const comptes = comptesStockes(valeur);
  const compte = comptes[table];
  if ((total === 0 && formation === 0) || !estCompte(compte)) return undefined;
  return { ...comptes, [table]: { total: compte.total + total, formation: compte.formation + formation } };
}

/** Applies a change of `table`'s counts inside the caller's transaction, which must cover `meta`. */
export async function mettreAJourComptes(table: string, total: number, formation: number): Promise<void> {
  if (total === 0 && formation === 0) return;
  const valeur = ajusterComptes((await base.meta.get(CLE_COMPTES))?.valeur, table, total, formation);
  if (valeur) await base.meta.put({ cle: CLE_COMPTES, valeur });
}

/** Reads every record of a store once, counts it afresh and stores the result. */
function recompter(store: Table<Valeurs, string>): Promise<CompteStore> {
  return base.transaction('rw', [store, base.meta], async () => {
    // One getAll beats a cursor step per record by far.
    const fiches = await store.toArray();
    const compte: CompteStore = { total: fiches.length, formation: fiches.filter(estFormation).length };
    const comptes = comptesStockes((await base.meta.get(CLE_COMPTES))?.valeur);
    await base.meta.put({ cle: CLE_COMPTES, valeur: { ...comptes, [store.name]: compte } });
    return compte;
  });
}

/** Per store name, the number of records outside training mode (sample records count). */
export async function compterFiches(tables: readonly string[]): Promise<Record<string, number>> {
  const stores = tables.map((table) => base.fiches(table));
  const [totaux, ligne] = await base.transaction('r', [...stores, base.meta], () =>
    Promise.all([Promise.all(stores.map((store) => store.count())), base.meta.get(CLE_COMPTES)]),
  );
  const comptes = comptesStockes(ligne?.valeur);
  const resultat: Record<string, number> = {};
  for (const [i, store] of stores.entries()) {
    let compte = comptes[store.name];
    if (!estCompte(compte) || compte.total !== totaux[i] || compte.formation < 0 || compte.formation > compte.total) {
      compte = await recompter(store);
    }
    resultat[store.name] = compte.total - compte.formation;
  }
  return resultat;
}
