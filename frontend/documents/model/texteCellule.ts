/**
 * A record's value as a document cell: money fields in the amount format (a missing value
 * prints as zero), every other value as its text, empty when missing.
 */
import { estMontantAffiche } from '../../model/estMontantAffiche';
import { formaterMontant } from '../../model/formaterMontant';
import { texteValeur } from '../../model/texteValeur';
import type { DefinitionChamp, ValeurChamp } from '../../model/types';

export function texteCellule(champ: DefinitionChamp | undefined, valeur: ValeurChamp, devise: string): string {
  if (champ && estMontantAffiche(champ)) return formaterMontant(valeur, devise);
  return texteValeur(valeur);
}
