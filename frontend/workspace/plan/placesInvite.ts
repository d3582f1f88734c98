/**
 * The seats one guest record takes at its table. `quantite` is read like every formula input
 * (empty or not a number counts 0); a fraction takes the whole seat it starts, and a negative
 * count takes none. A declined guest takes no seat at all.
 */
import { lireNombre } from '../../model/lireNombre';
import type { Valeurs } from '../../model/types';

export const STATUT_DECLINE = 'Décliné';

export function estDecline(fiche: Valeurs): boolean {
  return fiche['statut'] === STATUT_DECLINE;
}

/** Places the record asks for, whatever its status. */
export function placesDemandees(fiche: Valeurs): number {
  return Math.max(0, Math.ceil(lireNombre(fiche['quantite'])));
}

export function placesInvite(fiche: Valeurs): number {
  return estDecline(fiche) ? 0 : placesDemandees(fiche);
}
