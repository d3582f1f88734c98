/**
 * Reading a module's records for one mode: training records in training mode, ordinary ones
 * otherwise. A record without the training flag predates training mode and is ordinary.
 */
import type { Valeurs } from '../model/types';
import { base } from './base';

/** A missing flag counts as false: records from before training mode are ordinary. */
export const estFormation = (fiche: Valeurs | undefined): boolean => fiche?.['est_formation'] === true;

export async function lireFiches(table: string, formation: boolean): Promise<Valeurs[]> {
  const toutes = await base.fiches(table).toArray();
  return toutes.filter((fiche) => estFormation(fiche) === formation);
}
