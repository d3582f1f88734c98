/** Reading the stored deletion markers and applying markers received from another device. */
import { CATALOGUE } from '../model/catalogue/catalogue';
import type { Valeurs } from '../model/types';
import { base } from './base';
import { entreeSuivante, derniereEntree } from './journaliser';
import { ajusterComptes, CLE_COMPTES, type Revisions } from './compterFiches';
import { estFormation } from './estFormation';
import { cacheFiches } from './cacheFiches';
import { CLE_TOMBSTONES, listeTombstones, type Tombstone } from './fusionnerTombstones';
import { deciderTombstones } from './deciderTombstones';
import { CLE_RESTAURATIONS, lireRestaurations } from './restaurationsModules';
import { verifierTombstones } from './verifierTombstone';

export async function lireTombstones(): Promise<Tombstone[]> {
  return listeTombstones((await base.meta.get(CLE_TOMBSTONES))?.valeur);
}

/** Records of each module store by id, as a transaction read them. */
export type FichesLues = Map<string, Map<string, Valeurs>>;

/** Reads, inside the caller's transaction, the records of `ids` per store (absent ones are left out). */
export async function lireFichesNommees(ids: ReadonlyMap<string, Iterable<string>>): Promise<FichesLues> {
  const lues: FichesLues = new Map();
  for (const [table, liste] of ids) {
    const cles = [...new Set(liste)];
    const fiches = await base.fiches(table).bulkGet(cles);
    lues.set(table, new Map(fiches.flatMap((fiche, i) => (fiche ? [[cles[i]!, fiche] as const] : []))));
  }
  return lues;
}

/** The ids each marker names, by store. */
export function idsParTable(marqueurs: readonly Pick<Tombstone, 'table' | 'id'>[]): Map<string, string[]> {
  const ids = new Map<string, string[]>();
  for (const { table, id } of marqueurs) ids.set(table, [...(ids.get(table) ?? []), id]);
  return ids;
}

/**
 * Inside the caller's transaction (module stores and `meta`): deletes the records `suppressions`
 * name from `lues` and the stores, and returns the counts row with each changed store's revisions.
 */
export async function supprimerFichesLues(
  suppressions: readonly Pick<Tombstone, 'table' | 'id'>[],
  lues: FichesLues,
  comptes: unknown,
): Promise<{ comptes: unknown; revisions: Map<string, Revisions>; supprimees: Map<string, string[]> }> {
  const supprimees = new Map<string, string[]>();
  for (const { table, id } of suppressions) {
    if (!lues.get(table)?.has(id)) continue;
    supprimees.set(table, [...(supprimees.get(table) ?? []), id]);
  }
  const revisions = new Map<string, Revisions>();
  for (const [table, ids] of supprimees) {
    const fiches = lues.get(table)!;
    const formation = ids.filter((id) => estFormation(fiches.get(id))).length;
    for (const id of ids) fiches.delete(id);
    await base.fiches(table).bulkDelete(ids);
    const ajuste = ajusterComptes(comptes, table, -ids.length, -formation);
    comptes = ajuste.valeur;
    revisions.set(table, ajuste.revisions);
  }
  return { comptes, revisions, supprimees };
}

/**
 * Applies markers received from elsewhere, in one transaction: each is checked, deletes its
 * record only when newer than the record's last change, and joins the stored list under the
 * rules of `deciderTombstones`; the deletions are journaled when there are any. Returns the
 * number of records actually deleted.
 */
export async function appliquerTombstones(
  recus: readonly unknown[],
  utilisateur: string,
  maintenant = Date.now(),
): Promise<number> {
  if (recus.length === 0) return 0;
  const { valides } = verifierTombstones(recus, maintenant);
  const stores = CATALOGUE.map(({ table }) => base.fiches(table));
  const { revisions, supprimees } = await base.transaction('rw', [...stores, base.meta, base.journal], async () => {
    const [tombstones, restaurations, comptes] = await Promise.all([
      base.meta.get(CLE_TOMBSTONES),
      base.meta.get(CLE_RESTAURATIONS),
      base.meta.get(CLE_COMPTES),
    ]);
    const lues = await lireFichesNommees(idsParTable(valides));
    const decision = deciderTombstones(
      valides,
      listeTombstones(tombstones?.valeur),
      (table, id) => lues.get(table)?.get(id),
      lireRestaurations(restaurations?.valeur),
    );
    const resultat = await supprimerFichesLues(decision.suppressions, lues, comptes?.valeur);
    if (resultat.revisions.size > 0) await base.meta.put({ cle: CLE_COMPTES, valeur: resultat.comptes });
    if (decision.listeModifiee) await base.meta.put({ cle: CLE_TOMBSTONES, valeur: decision.liste });
    const nombre = [...resultat.supprimees.values()].reduce((n, ids) => n + ids.length, 0);
    if (nombre > 0)
      await base.journal.add(
        entreeSuivante(await derniereEntree(), utilisateur, 'SYNC_TOMBSTONES', 'sync_locale', `nb=${nombre}`),
      );
    return resultat;
  });
  for (const [table, ids] of supprimees) cacheFiches.noterEcriture(table, revisions.get(table)!, [], ids);
  return [...supprimees.values()].reduce((n, ids) => n + ids.length, 0);
}
