/**
 * The five wedding modules, in menu order. The order also fixes store creation, backup and
 * restore, and the first module is the one open at start-up.
 */

import type { DefinitionModule } from '../types';
import { BUDGET } from './budget';
import { CEREMONIES } from './ceremonies';
import { DOT_LOGISTIQUE } from './dotLogistique';
import { INVITES } from './invites';
import { PRESTATAIRES } from './prestataires';

export { BUDGET, CEREMONIES, DOT_LOGISTIQUE, INVITES, PRESTATAIRES };

/** Freezes the plain data of a definition (not its formulas), so a screen that sorts a list
 * or fills a sample in place fails loudly instead of changing every later reader's view. */
function figer<T>(valeur: T): T {
  if (valeur !== null && typeof valeur === 'object' && !Object.isFrozen(valeur)) {
    for (const membre of Object.values(valeur)) figer(membre);
    Object.freeze(valeur);
  }
  return valeur;
}

export const CATALOGUE: readonly DefinitionModule[] = figer([CEREMONIES, INVITES, PRESTATAIRES, DOT_LOGISTIQUE, BUDGET]);

export function moduleParId(id: string): DefinitionModule | undefined {
  return CATALOGUE.find((definition) => definition.id === id);
}

export function moduleParTable(table: string): DefinitionModule | undefined {
  return CATALOGUE.find((definition) => definition.table === table);
}
