/**
 * What the form shows and checks: the form values with every computed field evaluated over
 * them in field order, and the fields whose `afficheSi` holds for those values.
 */

import { evaluerChampsCalcules } from '../../model/evaluerChampsCalcules';
import type { DefinitionChamp, DefinitionModule, Valeurs } from '../../model/types';

export function valeursCourantes(definition: DefinitionModule, valeurs: Valeurs): Valeurs {
  return evaluerChampsCalcules(definition, valeurs);
}

/** `courantes` are the current values: conditions read computed results too. */
export function champsVisibles(definition: DefinitionModule, courantes: Valeurs): DefinitionChamp[] {
  return definition.champs.filter((champ) => !champ.afficheSi || champ.afficheSi(courantes));
}
