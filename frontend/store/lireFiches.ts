/**
 * Reading a module's records for one mode: training records in training mode, ordinary ones
 * otherwise. A record without the training flag predates training mode and is ordinary. The
 * records come from memory when the store has not changed since they were last read.
 */
import type { Valeurs } from '../model/types';
import { cacheFiches } from './cacheFiches';
import { estFormation } from './estFormation';

export { estFormation };

/** The records of `table` in one mode, in key order; each one frozen, the array the caller's own. */
export async function lireFiches(table: string, formation: boolean): Promise<Valeurs[]> {
  return (await cacheFiches.lire(table)).filter((fiche) => estFormation(fiche) === formation);
}

/** The records of `table` in one mode as held in memory, unchecked (see `cacheFiches.enMemoire`). */
export function lireFichesEnMemoire(table: string, formation: boolean): Valeurs[] | undefined {
  return cacheFiches.enMemoire(table)?.filter((fiche) => estFormation(fiche) === formation);
}
