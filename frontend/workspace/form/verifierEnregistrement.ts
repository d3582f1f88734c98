/**
 * The checks a record passes before it is written: required fields, dates, and no negative
 * whole numbers or amounts. Every shown field is checked in one pass and each gets at most one
 * message (the first rule that fails); a field hidden by its `afficheSi` is not checked.
 * `decimal` values may be negative.
 */

import { texteValeur } from '../../model/texteValeur';
import { validerDate } from '../../model/validerDate';
import { lireNombre } from '../../model/lireNombre';
import type { DefinitionChamp, DefinitionModule, ValeurChamp, Valeurs } from '../../model/types';
import { champsVisibles, valeursCourantes } from './valeursCourantes';

export type ErreursFormulaire = Record<string, string>;

export function messageObligatoire(champ: DefinitionChamp): string {
  return `Le champ « ${libelleDe(champ)} » est obligatoire.`;
}

export function messageNegatif(champ: DefinitionChamp): string {
  return `Le champ « ${libelleDe(champ)} » ne peut pas être négatif.`;
}

function libelleDe(champ: DefinitionChamp): string {
  return champ.libelle || champ.cle;
}

/** Missing, or blanks only. The number 0 and `false` are values. */
export function valeurVide(valeur: ValeurChamp): boolean {
  return valeur === undefined || valeur === null || texteValeur(valeur).trim() === '';
}

/**
 * A value read the way a numeric input shows it: "-1 500" (grouped, as typed in another
 * device or a CSV cell) is -1500, not an unreadable text that would slip past the check.
 */
function lireValeurNumerique(valeur: ValeurChamp): number {
  if (typeof valeur !== 'string') return lireNombre(valeur);
  return lireNombre(valeur.replace(/[\s\u00A0\u202F]/g, '').replace(',', '.'));
}

/** A whole number or amount below 0; an empty value is not negative. */
export function valeurNegative(valeur: ValeurChamp): boolean {
  return valeur !== undefined && valeur !== null && valeur !== '' && lireValeurNumerique(valeur) < 0;
}

/** The message of one field for its current value, or undefined when it passes. */
export function verifierChamp(champ: DefinitionChamp, valeur: ValeurChamp): string | undefined {
  if (champ.obligatoire && valeurVide(valeur)) return messageObligatoire(champ);
  if (champ.type === 'date' && !valeurVide(valeur)) {
    const resultat = validerDate(texteValeur(valeur));
    if (!resultat.valide) return resultat.erreur;
  }
  if ((champ.type === 'entier' || champ.type === 'montant') && valeurNegative(valeur)) return messageNegatif(champ);
  return undefined;
}

/**
 * Field key → message for every shown field that fails, in field order; empty when the record
 * may be written. The form values are taken as they are and their computed fields evaluated
 * here, so a caller cannot check stale results.
 */
export function verifierEnregistrement(definition: DefinitionModule, valeurs: Valeurs): ErreursFormulaire {
  const courantes = valeursCourantes(definition, valeurs);
  const erreurs: ErreursFormulaire = {};
  for (const champ of champsVisibles(definition, courantes)) {
    const message = verifierChamp(champ, courantes[champ.cle]);
    if (message !== undefined) erreurs[champ.cle] = message;
  }
  return erreurs;
}
