/**
 * Building blocks of the modules' indicators. Sums leave out cancelled records ("Annulée"):
 * no module offers that status, but CSV import and other devices can bring it in. Counters of
 * all records still count them.
 */

import { lireNombre } from '../lireNombre';
import type { Valeurs } from '../types';

export const STATUT_ANNULE = 'Annulée';

type Formule = (fiches: readonly Valeurs[]) => number;

export function estAnnulee(fiche: Valeurs): boolean {
  return fiche['statut'] === STATUT_ANNULE;
}

/** Sum of one field over the records that are not cancelled and pass `garder`. */
export function sommeHorsAnnulees(cle: string, garder: (fiche: Valeurs) => boolean = () => true): Formule {
  return (fiches) =>
    fiches.reduce((total, fiche) => (estAnnulee(fiche) || !garder(fiche) ? total : total + lireNombre(fiche[cle])), 0);
}

export function nombreAvecStatut(statut: string): Formule {
  return (fiches) => fiches.filter((fiche) => fiche['statut'] === statut).length;
}

export const nombreDeFiches: Formule = (fiches) => fiches.length;
