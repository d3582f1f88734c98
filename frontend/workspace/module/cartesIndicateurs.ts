/**
 * Indicator cards above a module's list and the count line under the module heading. Both
 * follow the visible list, so they change with the search and the status filter.
 */

import { formaterMontant } from '../../model/formaterMontant';
import type { DefinitionIndicateur, DefinitionModule, Valeurs } from '../../model/types';

export interface CarteIndicateur {
  libelle: string;
  valeur: string;
}

function estExemple(fiche: Valeurs): boolean {
  return fiche['est_exemple'] === true;
}

/**
 * The records the indicators count: the visible ones without the samples, so the samples stop
 * weighing on the figures once real records exist; while only samples are visible, the
 * samples themselves, so a new user still sees what the cards show.
 */
export function baseIndicateurs<T extends Valeurs>(visibles: readonly T[]): readonly T[] {
  const reelles = visibles.filter((fiche) => !estExemple(fiche));
  return reelles.length > 0 ? reelles : visibles;
}

export function valeurIndicateur(indicateur: DefinitionIndicateur, base: readonly Valeurs[], devise: string): string {
  const nombre = indicateur.formule(base);
  if (indicateur.estMontant) return formaterMontant(nombre, devise);
  return indicateur.unite ? `${nombre} ${indicateur.unite}` : String(nombre);
}

export function cartesIndicateurs(definition: DefinitionModule, visibles: readonly Valeurs[], devise: string): CarteIndicateur[] {
  const base = baseIndicateurs(visibles);
  return definition.indicateurs.map((indicateur) => ({
    libelle: indicateur.libelle,
    valeur: valeurIndicateur(indicateur, base, devise),
  }));
}

/**
 * "2 éléments (exemples) · Lecture seule": the visible count, singular for 0 and 1. While the
 * module's first read runs there is no count to give yet, and "0 élément" would be untrue.
 */
export function ligneCompte(visibles: readonly Valeurs[], peutEcrire: boolean, premiereLecture = false): string {
  if (premiereLecture) return ligneCompteNombre(null, false, peutEcrire);
  return ligneCompteNombre(visibles.length, visibles.length > 0 && visibles.every(estExemple), peutEcrire);
}

/** The count line from the count itself (null: not known yet) and whether the list holds only samples. */
export function ligneCompteNombre(n: number | null, exemplesSeuls: boolean, peutEcrire: boolean): string {
  let ligne = n === null ? 'Lecture en cours…' : `${n} ${n <= 1 ? 'élément' : 'éléments'}`;
  if (n !== null && n > 0 && exemplesSeuls) ligne += ' (exemples)';
  if (!peutEcrire) ligne += ' · Lecture seule';
  return ligne;
}
