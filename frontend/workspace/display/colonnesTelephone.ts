/**
 * Phone columns of a form (the form's pairing, `colonnesTelephone`): half-column
 * compatible fields pair with their compatible neighbour; every other field, and a compatible
 * field left without a partner, takes the whole line. Half boxes only come in adjacent pairs.
 */

import type { DefinitionChamp } from '../../model/types';
import { DEVISE_PAR_DEFAUT, infosLibelle } from './infosLibelle';

export type ColonneTelephone = 'half' | 'full';

/** `champs` are the visible fields, in form order. */
export function colonnesTelephone(
  champs: readonly DefinitionChamp[],
  devise: string = DEVISE_PAR_DEFAUT,
): Record<string, ColonneTelephone> {
  const colonnes: Record<string, ColonneTelephone> = {};
  let enAttente: string | null = null;
  for (const champ of champs) {
    if (infosLibelle(champ, devise).compatibleDemiColonne) {
      if (enAttente === null) {
        enAttente = champ.cle;
      } else {
        colonnes[enAttente] = 'half';
        colonnes[champ.cle] = 'half';
        enAttente = null;
      }
    } else {
      if (enAttente !== null) colonnes[enAttente] = 'full';
      colonnes[champ.cle] = 'full';
      enAttente = null;
    }
  }
  if (enAttente !== null) colonnes[enAttente] = 'full';
  return colonnes;
}
