/**
 * The records of each module store, kept in memory once read, so that returning to a module
 * needs no read: at 20,000 guests, copying the records out of IndexedDB takes half a second.
 *
 * Two things keep memory equal to the database. Every writer of the store layer reports its
 * committed write here (`noterEcriture`) with the store's revision before and after it (kept in
 * the counts row, see `compterFiches`); a report whose "before" is not the revision held drops
 * the store's records instead. And every read first checks, in one small transaction, that the
 * stored revision and the record count are still those held: a write from another tab, or from
 * a path that reported nothing, makes it read the store again. A failed write reports nothing
 * and leaves the stored revision as it was, so memory stays as the database is.
 *
 * Callers share the records held here (the list keeps search texts and sort keys per record
 * object), so each one is frozen: nothing may change a record in place.
 *
 * A first read of a big store takes seconds on a slow phone, so a screen can follow it
 * (`suivreLecture`): the records copied so far against the store's count, taken in the same
 * transaction, whoever started the read.
 */
import type { Valeurs } from '../model/types';
import { base, connexionBrute } from './base';
import { CLE_COMPTES, revisionDe, type Revisions } from './compterFiches';

interface Entree {
  revision: string | undefined;
  /** By primary key, in key order unless `desordonnee`. */
  fiches: Map<IDBValidKey, Valeurs>;
  /** The greatest key ever held: a new key below it breaks the key order. */
  derniere: IDBValidKey | undefined;
  desordonnee: boolean;
}

/** Records per request: a few milliseconds of copying each. */
export const TAILLE_LOT = 500;

const entrees = new Map<string, Entree>();
const chargements = new Map<string, Promise<Entree>>();

/** Told the records copied so far and the store's count; both only grow to the end of the read. */
export type SuiviLecture = (lus: number, total: number) => void;

interface Progression {
  lus: number;
  total: number;
}

/** The figures of each store read running now, once its count is known. */
const progressions = new Map<string, Progression>();
const suivis = new Map<string, Set<SuiviLecture>>();
/** Told the store of every committed write reported here. */
const ecouteursEcriture = new Set<(table: string) => void>();
/** The connection the records were read through; another one (the database reopened) starts afresh. */
let connexionLue: IDBDatabase | undefined;

function comparerCles(a: IDBValidKey, b: IDBValidKey): number {
  if (typeof a === 'string' && typeof b === 'string') return a < b ? -1 : a > b ? 1 : 0;
  return indexedDB.cmp(a, b);
}

const cleDe = (fiche: Valeurs): IDBValidKey => fiche['id'] as IDBValidKey;

function garder(entree: Entree, fiche: Valeurs): void {
  const cle = cleDe(fiche);
  if (!entree.fiches.has(cle)) {
    if (entree.derniere === undefined || comparerCles(cle, entree.derniere) > 0) entree.derniere = cle;
    else entree.desordonnee = true;
  }
  entree.fiches.set(cle, Object.freeze(fiche));
}

function vider(): void {
  entrees.clear();
  chargements.clear();
}

async function connexion(): Promise<IDBDatabase> {
  const bd = await connexionBrute();
  if (bd !== connexionLue) {
    vider();
    connexionLue = bd;
  }
  return bd;
}

/**
 * The store's revision and every record, in one read-only transaction so both describe the same
 * moment. The records come `TAILLE_LOT` at a time, each batch asked for once the previous one is
 * copied: no task holds the page for long, and in Chromium the whole read even takes less time
 * than one getAll of every record.
 */
function lireStore(bd: IDBDatabase, table: string): Promise<Entree> {
  return new Promise((resolve, reject) => {
    const transaction = bd.transaction([table, base.meta.name], 'readonly');
    const store = transaction.objectStore(table);
    const entree: Entree = { revision: undefined, fiches: new Map(), derniere: undefined, desordonnee: false };
    const ligne = transaction.objectStore(base.meta.name).get(CLE_COMPTES);
    ligne.onsuccess = () => (entree.revision = revisionDe((ligne.result as { valeur?: unknown } | undefined)?.valeur, table));
    // Asked before the first batch, so it is answered first and counts what the batches copy.
    const progression: Progression = { lus: 0, total: 0 };
    const total = store.count();
    total.onsuccess = () => {
      // A read through a connection since replaced reports nothing: its records are not kept.
      if (bd !== connexionLue) return;
      progression.total = total.result;
      progressions.set(table, progression);
      signaler(table, progression);
    };
    const lireApres = (cle: IDBValidKey | undefined) => {
      const lot = store.getAll(cle === undefined ? null : IDBKeyRange.lowerBound(cle, true), TAILLE_LOT);
      lot.onsuccess = () => {
        for (const fiche of lot.result) garder(entree, fiche);
        progression.lus += lot.result.length;
        signaler(table, progression);
        const dernier = lot.result.at(-1);
        if (lot.result.length === TAILLE_LOT && dernier) lireApres(cleDe(dernier));
      };
    };
    lireApres(undefined);
    const finir = () => {
      if (progressions.get(table) === progression) progressions.delete(table);
    };
    transaction.oncomplete = () => {
      finir();
      resolve(entree);
    };
    transaction.onabort = () => {
      finir();
      reject(transaction.error ?? new DOMException('Lecture interrompue', 'AbortError'));
    };
  });
}

/**
 * Tells the followers of `table` where its read stands, unless a newer read of it replaced this
 * one (the database reopened). A follower that throws must not abort the read, as a throw in a
 * request's handler would: its error is raised again outside.
 */
function signaler(table: string, progression: Progression): void {
  const ensemble = suivis.get(table);
  if (!ensemble || progressions.get(table) !== progression) return;
  // A follower may follow or unfollow from its call: those who arrive were already told.
  for (const suivi of [...ensemble]) if (ensemble.has(suivi)) prevenir(suivi, progression);
}

function prevenir(suivi: SuiviLecture, { lus, total }: Progression): void {
  try {
    suivi(lus, total);
  } catch (erreur) {
    queueMicrotask(() => {
      throw erreur;
    });
  }
}

/**
 * Reads `table` afresh, or joins the read already running, and keeps the result. The read is
 * registered only once the connection is known: a new connection forgets the reads registered
 * before it, so a read registered earlier would be forgotten by its own first use of the
 * connection (at start-up), and the warm-up would then read the same store a second time.
 */
async function charger(table: string): Promise<Entree> {
  const bd = await connexion();
  const enCours = chargements.get(table);
  if (enCours) return enCours;
  const chargement = lireStore(bd, table).then((entree) => {
    if (bd === connexionLue) entrees.set(table, entree);
    return entree;
  });
  chargements.set(table, chargement);
  const retirer = () => {
    if (chargements.get(table) === chargement) chargements.delete(table);
  };
  chargement.then(retirer, retirer);
  return chargement;
}

/** Whether the store still has the revision and the number of records held. */
async function estAJour(table: string, entree: Entree): Promise<boolean> {
  const bd = await connexion();
  if (entrees.get(table) !== entree) return false;
  return new Promise((resolve, reject) => {
    const transaction = bd.transaction([table, base.meta.name], 'readonly');
    const total = transaction.objectStore(table).count();
    const ligne = transaction.objectStore(base.meta.name).get(CLE_COMPTES);
    transaction.oncomplete = () =>
      resolve(
        total.result === entree.fiches.size &&
          revisionDe((ligne.result as { valeur?: unknown } | undefined)?.valeur, table) === entree.revision,
      );
    transaction.onabort = () => reject(transaction.error ?? new DOMException('Lecture interrompue', 'AbortError'));
  });
}

function liste(entree: Entree): Valeurs[] {
  if (entree.desordonnee) {
    entree.fiches = new Map([...entree.fiches].sort(([a], [b]) => comparerCles(a, b)));
    entree.desordonnee = false;
  }
  return [...entree.fiches.values()];
}

function appliquerEcriture(
  table: string,
  revisions: Revisions,
  ecrites: readonly Valeurs[],
  supprimees: readonly IDBValidKey[],
): void {
  const entree = entrees.get(table);
  if (!entree) return;
  if (entree.revision !== revisions.avant) {
    entrees.delete(table);
    return;
  }
  for (const cle of supprimees) entree.fiches.delete(cle);
  for (const fiche of ecrites) garder(entree, fiche);
  entree.revision = revisions.apres;
}

/** A listener that throws must not stop the others, nor the writer that reported. */
function prevenirEcriture(ecouteur: (table: string) => void, table: string): void {
  try {
    ecouteur(table);
  } catch (erreur) {
    queueMicrotask(() => {
      throw erreur;
    });
  }
}

export const cacheFiches = {
  /**
   * Every record of `table` (both modes), in key order, as the database holds it now: from
   * memory when nothing changed, else read, waiting for a warm-up of the same store if one runs.
   */
  async lire(table: string): Promise<Valeurs[]> {
    await chargements.get(table)?.catch(() => undefined);
    const entree = entrees.get(table);
    if (entree && (await estAJour(table, entree)) && entrees.get(table) === entree) return liste(entree);
    return liste(await charger(table));
  },

  /**
   * After a committed write of `table` whose revisions were `revisions`: applies the records
   * written (the objects are frozen) and the keys deleted, or forgets the store when memory did
   * not hold the revision the write started from.
   */
  noterEcriture(table: string, revisions: Revisions, ecrites: readonly Valeurs[], supprimees: readonly IDBValidKey[] = []): void {
    appliquerEcriture(table, revisions, ecrites, supprimees);
    for (const ecouteur of ecouteursEcriture) prevenirEcriture(ecouteur, table);
  },

  /**
   * Reads the given stores one after the other, in the background, skipping those already held.
   * A failure only leaves that store to be read when it is opened.
   */
  async prechauffer(tables: readonly string[]): Promise<void> {
    await connexion();
    for (const table of tables) {
      if (entrees.has(table)) continue;
      await charger(table).catch(() => undefined);
    }
  },

  /**
   * Follows every read of `table` from the store, whoever starts it, until the returned function
   * is called; a read already running is reported at once. Nothing is reported when the records
   * come from memory.
   */
  suivreLecture(table: string, suivi: SuiviLecture): () => void {
    const ensemble = suivis.get(table) ?? new Set();
    suivis.set(table, ensemble);
    // A wrapper of its own, so that following twice with one function needs two unsubscriptions.
    const abonnement: SuiviLecture = (lus, total) => suivi(lus, total);
    ensemble.add(abonnement);
    const enCours = progressions.get(table);
    if (enCours) prevenir(abonnement, enCours);
    return () => {
      ensemble.delete(abonnement);
      if (ensemble.size === 0 && suivis.get(table) === ensemble) suivis.delete(table);
    };
  },

  /**
   * The records of `table` held in memory, in key order, without checking them against the
   * store; undefined when none are held. A screen shows them at once, then reads with `lire`,
   * which brings the store's own if another tab changed it meanwhile.
   */
  enMemoire(table: string): Valeurs[] | undefined {
    const entree = entrees.get(table);
    return entree ? liste(entree) : undefined;
  },

  /**
   * The records of `table` held in memory, in key order, with the store revision they are at;
   * undefined when none are held. Unchecked, as `enMemoire`.
   */
  enMemoireAvecRevision(table: string): { fiches: Valeurs[]; revision: string | undefined } | undefined {
    const entree = entrees.get(table);
    return entree ? { fiches: liste(entree), revision: entree.revision } : undefined;
  },

  /** Calls `ecouteur` with the store of every write reported from now on; returns what stops it. */
  suivreEcritures(ecouteur: (table: string) => void): () => void {
    const propre = (table: string) => ecouteur(table);
    ecouteursEcriture.add(propre);
    return () => ecouteursEcriture.delete(propre);
  },

  /** Whether `table`'s records are held (for tests and benchmarks). */
  detient: (table: string): boolean => entrees.has(table),
};
