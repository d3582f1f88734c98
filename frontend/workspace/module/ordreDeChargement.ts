/**
 * The records a module's list starts from: only those of the current mode (training records in
 * training mode, ordinary ones otherwise), newest modification first.
 */

import { texteValeur } from '../../model/texteValeur';
import type { Valeurs } from '../../model/types';
import { estFormation } from '../../store/lireFiches';

export function filtrerModeFormation<T extends Valeurs>(fiches: readonly T[], modeFormation: boolean): T[] {
  return fiches.filter((fiche) => estFormation(fiche) === modeFormation);
}

function horodatage(fiche: Valeurs): string {
  const valeur = fiche['modifie_le'];
  return texteValeur(valeur);
}

/**
 * Newest `modifie_le` first. ISO 8601 UTC timestamps sort as plain texts, so no date parsing is
 * needed; a record without one goes last. Stable for equal timestamps.
 */
export function trierParModification<T extends Valeurs>(fiches: readonly T[]): T[] {
  return [...fiches].sort((a, b) => {
    const ta = horodatage(a);
    const tb = horodatage(b);
    return ta === tb ? 0 : ta < tb ? 1 : -1;
  });
}

/** The load order of a module's records in the given mode. */
export function ordreDeChargement<T extends Valeurs>(fiches: readonly T[], modeFormation: boolean): T[] {
  return trierParModification(filtrerModeFormation(fiches, modeFormation));
}
