/**
 * How the form's numeric inputs use the shared number entry rules: whole numbers and amounts
 * drop a typed decimal separator (12,5 becomes 125), decimals keep it; and what the read-only
 * input of a computed field shows.
 */

import { formaterMontant } from '../../model/formaterMontant';
import { lireNombreSaisie } from '../../model/lireNombreSaisie';
import { texteValeur } from '../../model/texteValeur';
import type { TypeChamp, ValeurChamp } from '../../model/types';

export function estSaisieNumerique(type: TypeChamp | undefined): boolean {
  return type === 'entier' || type === 'montant' || type === 'decimal';
}

/** The value stored for what was typed in a numeric input of the given type. */
export function lireSaisieChamp(type: TypeChamp | undefined, texte: string): number | '' {
  return lireNombreSaisie(texte, type === 'decimal');
}

/** A computed number in the amount format with the workspace's currency; anything else as text. */
export function texteChampCalcule(valeur: ValeurChamp, devise: string): string {
  if (typeof valeur === 'number') return formaterMontant(valeur, devise);
  return texteValeur(valeur);
}
