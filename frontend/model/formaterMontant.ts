/**
 * The amount format of every screen and document: whole currency units, digits grouped by
 * three with plain spaces, then the currency label ("2 800 000 FCFA").
 */

import { lireNombre } from './lireNombre';

/** Groups a string of digits by three from the right with plain spaces. */
export function grouperChiffres(chiffres: string): string {
  return chiffres.replace(/\B(?=(\d{3})+(?!\d))/g, ' ');
}

/**
 * Digits of a whole number, without exponent notation even for huge values (String(1e21)
 * would give "1e+21").
 */
export function chiffresEntier(entier: number): string {
  return BigInt(entier).toString();
}

export function formaterMontant(valeur: unknown, devise = 'FCFA'): string {
  // Math.round rounds halves upwards (2.5 -> 3, -2.5 -> -2), which is the rule wanted here.
  const arrondi = Math.round(lireNombre(valeur));
  const signe = arrondi < 0 ? '-' : '';
  return `${signe}${grouperChiffres(chiffresEntier(Math.abs(arrondi)))} ${devise}`;
}
