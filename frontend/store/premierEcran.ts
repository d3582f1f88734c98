/**
 * The first screen of a module's list, kept in `meta` so that a list opened right after the
 * program starts shows its first rows and its true count before its whole store is read (some
 * 600 ms at 20,000 guests, seconds on a slow phone).
 *
 * A copy holds the first records of the list in the order it opens with (ordinary mode, no search,
 * no filter, the module's default sort), the list's count, and the store's revision and record
 * count it was made from. It is only ever shown when both are still the store's own, checked in
 * one transaction: every writer of a module store gives it a new revision, so a copy made before
 * any later write, from this tab or another, is simply not used. Nothing here decides the order:
 * the list's own rules make the copy (see the workspace), and the full read that follows replaces
 * it with what the list computes itself.
 */
import type { Valeurs } from '../model/types';
import { base, connexionBrute, type LigneCle } from './base';
import { cacheFiches } from './cacheFiches';
import { CLE_COMPTES, revisionDe } from './compterFiches';

export interface PremierEcran {
  /** The store's revision the copy was made at. */
  revision: string;
  /** Records in the whole store (both modes) at that revision. */
  nombreStore: number;
  /** The list's count: the store's ordinary records. */
  total: number;
  /** Whether every record of the list is a sample (the count line says so). */
  exemplesSeuls: boolean;
  /** The sort the rows follow; null is the load order. */
  colonne: string | null;
  sens: 'asc' | 'desc';
  /** The first records of the list, in its order. */
  fiches: Valeurs[];
}

const cleDe = (table: string) => `premier_ecran:${table}`;

/** Copies read and still current, by store; dropped at this tab's first write of the store. */
const enMemoire = new Map<string, PremierEcran>();

cacheFiches.suivreEcritures((table) => enMemoire.delete(table));

const estObjet = (valeur: unknown): valeur is Record<string, unknown> =>
  typeof valeur === 'object' && valeur !== null && !Array.isArray(valeur);

const estEntier = (valeur: unknown): valeur is number => Number.isInteger(valeur) && (valeur as number) >= 0;

/** The stored copy when it has the expected shape; anything else counts as no copy. */
export function lireCopie(valeur: unknown): PremierEcran | null {
  if (!estObjet(valeur)) return null;
  const { revision, nombreStore, total, exemplesSeuls, colonne, sens, fiches } = valeur;
  if (typeof revision !== 'string' || !estEntier(nombreStore) || !estEntier(total) || typeof exemplesSeuls !== 'boolean')
    return null;
  if ((colonne !== null && typeof colonne !== 'string') || (sens !== 'asc' && sens !== 'desc')) return null;
  if (!Array.isArray(fiches) || fiches.length > total || !fiches.every((fiche) => estObjet(fiche) && 'id' in fiche)) return null;
  return {
    revision,
    nombreStore,
    total,
    exemplesSeuls,
    colonne,
    sens,
    fiches: (fiches as Valeurs[]).map((fiche) => Object.freeze(fiche)),
  };
}

/**
 * The copies of `tables` that still describe their store, each checked against the store's
 * revision and count in the same read-only transaction.
 */
async function lireCourantes(tables: readonly string[]): Promise<Map<string, PremierEcran>> {
  const bd = await connexionBrute();
  return new Promise((resolve, reject) => {
    const transaction = bd.transaction([...tables, base.meta.name], 'readonly');
    const meta = transaction.objectStore(base.meta.name);
    const comptes = meta.get(CLE_COMPTES);
    const lectures = tables.map((table) => ({
      table,
      copie: meta.get(cleDe(table)),
      nombre: transaction.objectStore(table).count(),
    }));
    transaction.oncomplete = () => {
      const valeur = (comptes.result as LigneCle | undefined)?.valeur;
      const courantes = new Map<string, PremierEcran>();
      for (const { table, copie, nombre } of lectures) {
        const lue = lireCopie((copie.result as LigneCle | undefined)?.valeur);
        if (lue && lue.revision === revisionDe(valeur, table) && lue.nombreStore === nombre.result) courantes.set(table, lue);
      }
      resolve(courantes);
    };
    transaction.onabort = () => reject(transaction.error ?? new DOMException('Lecture interrompue', 'AbortError'));
  });
}

/** Reads the current copies of `tables` into memory (one small transaction), for a list opened next. */
export async function chargerPremiersEcrans(tables: readonly string[]): Promise<void> {
  const courantes = await lireCourantes(tables);
  for (const table of tables) {
    const copie = courantes.get(table);
    if (copie) enMemoire.set(table, copie);
    else enMemoire.delete(table);
  }
}

/** The current copy of `table`, read now when it is not in memory; null when there is none. */
export async function lirePremierEcran(table: string): Promise<PremierEcran | null> {
  const copie = (await lireCourantes([table])).get(table) ?? null;
  if (copie) enMemoire.set(table, copie);
  return copie;
}

/**
 * The copy of `table` held in memory, if any: checked when read, dropped at any write reported
 * since. Once the store's records are held in memory they are what a list shows, so the copy is
 * no longer offered.
 */
export function premierEcranEnMemoire(table: string): PremierEcran | undefined {
  return cacheFiches.detient(table) ? undefined : enMemoire.get(table);
}

/**
 * Stores `copie` for `table` when the store is still at the copy's revision (checked in the
 * writing transaction). Resolves whether it was stored.
 */
export async function ecrirePremierEcran(table: string, copie: PremierEcran): Promise<boolean> {
  const bd = await connexionBrute();
  return new Promise((resolve, reject) => {
    const transaction = bd.transaction([base.meta.name], 'readwrite');
    const meta = transaction.objectStore(base.meta.name);
    let ecrite = false;
    const comptes = meta.get(CLE_COMPTES);
    comptes.onsuccess = () => {
      if (revisionDe((comptes.result as LigneCle | undefined)?.valeur, table) !== copie.revision) return;
      meta.put({ cle: cleDe(table), valeur: copie });
      ecrite = true;
    };
    transaction.oncomplete = () => {
      if (ecrite) enMemoire.set(table, copie);
      resolve(ecrite);
    };
    transaction.onabort = () => reject(transaction.error ?? new DOMException('Écriture interrompue', 'AbortError'));
  });
}

/** The revision of the copy of `table` stored or read in this page since its last write, to skip making the same again. */
export function revisionPremierEcran(table: string): string | undefined {
  return enMemoire.get(table)?.revision;
}

/** Forgets the copies held in memory (tests). */
export function oublierPremiersEcrans(): void {
  enMemoire.clear();
}
