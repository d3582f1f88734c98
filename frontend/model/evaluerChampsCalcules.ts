/**
 * Evaluation of computed fields, in field order: a formula sees the results of the computed
 * fields listed before it. The input record is left untouched.
 */

import type { DefinitionModule, Valeurs } from './types';

export function evaluerChampsCalcules(definition: DefinitionModule, valeurs: Valeurs): Valeurs {
  const resultat: Valeurs = { ...valeurs };
  for (const champ of definition.champs) {
    if (champ.type === 'calcule' && champ.calcule) resultat[champ.cle] = champ.calcule(resultat);
  }
  return resultat;
}
