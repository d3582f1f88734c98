/**
 * Seats per table, one figure per plan (a plan is the seating of one ceremony), set by the
 * owner and kept on this device only: it is a way of looking at the guests, not a record.
 */
import { ecrireJsonLocal, lireJsonLocal } from '../../documents/identity/lireJsonLocal';

export const CLE_CAPACITES = 'vontar-plan-capacites';
export const CAPACITE_DEFAUT = 10;
export const CAPACITE_MAX = 500;

/** A whole number of seats from 1 to `CAPACITE_MAX`, or undefined. */
export function capaciteValide(valeur: unknown): number | undefined {
  const nombre = typeof valeur === 'string' && valeur.trim() !== '' ? Number(valeur) : valeur;
  if (typeof nombre !== 'number' || !Number.isInteger(nombre)) return undefined;
  return nombre >= 1 && nombre <= CAPACITE_MAX ? nombre : undefined;
}

function capacitesStockees(): Record<string, unknown> {
  const lues = lireJsonLocal(CLE_CAPACITES);
  return lues !== null && typeof lues === 'object' && !Array.isArray(lues) ? (lues as Record<string, unknown>) : {};
}

export function lireCapacite(plan: string): number {
  return capaciteValide(capacitesStockees()[plan]) ?? CAPACITE_DEFAUT;
}

/** Stores a valid figure and answers it; anything else changes nothing and answers undefined. */
export function ecrireCapacite(plan: string, valeur: unknown): number | undefined {
  const capacite = capaciteValide(valeur);
  if (capacite === undefined) return undefined;
  ecrireJsonLocal(CLE_CAPACITES, { ...capacitesStockees(), [plan]: capacite });
  return capacite;
}
