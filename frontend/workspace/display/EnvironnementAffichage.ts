/**
 * What the display preferences touch outside themselves: the browser's local storage, the page's
 * root element and the phone layout rule. Each operation takes these as an optional argument so
 * tests (and a caller that already evaluated the layout) can pass their own; by default the page's.
 *
 * Storage failures never stop the display: reading the `localStorage` property itself
 * may throw (storage disabled), so every access goes through the guarded helpers below.
 */

import { estDispositionTelephone } from '../../ui/layout/estDispositionTelephone';

/** The two calls of the Web Storage interface the preferences use. */
export interface StockageCles {
  getItem(cle: string): string | null;
  setItem(cle: string, valeur: string): void;
}

/** The part of the root element the preferences set. */
export interface RacineAffichage {
  setAttribute(nom: string, valeur: string): void;
  style: { setProperty(nom: string, valeur: string): void };
}

export interface EnvironnementAffichage {
  /** Local storage; null means "no storage" (reads give defaults, writes are skipped). */
  stockage?: StockageCles | null;
  /** The root element; null means "no page" (nothing is set). */
  racine?: RacineAffichage | null;
  /** The phone layout, already decided; by default the phone layout rule on the page's window. */
  telephone?: boolean;
}

export function stockageDe(env?: EnvironnementAffichage): StockageCles | null {
  if (env && 'stockage' in env) return env.stockage ?? null;
  try {
    return typeof localStorage === 'undefined' ? null : localStorage;
  } catch {
    return null;
  }
}

export function racineDe(env?: EnvironnementAffichage): RacineAffichage | null {
  if (env && 'racine' in env) return env.racine ?? null;
  return typeof document === 'undefined' ? null : document.documentElement;
}

export function estTelephone(env?: EnvironnementAffichage): boolean {
  return env?.telephone ?? estDispositionTelephone();
}

/** The stored text under a key; null when missing or when storage fails. */
export function lireCle(stockage: StockageCles | null, cle: string): string | null {
  if (!stockage) return null;
  try {
    return stockage.getItem(cle);
  } catch {
    return null;
  }
}

/** Stores a text; a failure (storage full, disabled) is skipped. */
export function ecrireCle(stockage: StockageCles | null, cle: string, valeur: string): void {
  if (!stockage) return;
  try {
    stockage.setItem(cle, valeur);
  } catch {
    // Skipped on purpose: the display has already changed for the running page.
  }
}

/** The per-account form of a key: the key, "-" and the account id. */
export function cleCompte(cle: string, idCompte: string): string {
  return `${cle}-${idCompte}`;
}
