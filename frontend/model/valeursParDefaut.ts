/**
 * Initial values of a new record. Computed fields are left out: the form evaluates them over
 * these defaults straight away.
 */

import { genererCode } from './genererCode';
import { dateDuJour } from './validerDate';
import type { DefinitionChamp, DefinitionModule, Generateur, ValeurChamp, Valeurs } from './types';

export function genererValeur(generateur: Generateur, maintenant: Date = new Date()): string {
  return generateur.genre === 'code' ? genererCode(generateur.prefixe, maintenant) : dateDuJour(maintenant);
}

function valeurInitiale(champ: DefinitionChamp, maintenant: Date): ValeurChamp {
  if (champ.auto) return genererValeur(champ.auto, maintenant);
  switch (champ.type) {
    case 'date':
      return dateDuJour(maintenant);
    case 'statut':
    case 'select':
      return champ.options?.[0] ?? '';
    case 'booleen':
      return true;
    default:
      return '';
  }
}

/** Every generator runs with the same clock, so one new record gets one instant. */
export function valeursParDefaut(definition: DefinitionModule, maintenant: Date = new Date()): Valeurs {
  const valeurs: Valeurs = {};
  for (const champ of definition.champs) {
    if (champ.type === 'calcule') continue;
    valeurs[champ.cle] = valeurInitiale(champ, maintenant);
  }
  return valeurs;
}
