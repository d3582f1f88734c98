/**
 * The columns of a statement: the module's list columns, completed in landscape with the other
 * fields in definition order (long notes excepted, they would crush the table), then cut to
 * what the page holds.
 */
import type { Orientation } from '../identity/lireOrientation';
import type { DefinitionModule } from '../../model/types';
import { GEOMETRIE_PAGE } from './geometriePage';

export function colonnesEtat(definition: DefinitionModule, orientation: Orientation): string[] {
  const max = GEOMETRIE_PAGE[orientation].maxColonnes;
  const colonnes = [...definition.colonnes];
  if (orientation === 'landscape') {
    for (const champ of definition.champs) {
      if (colonnes.length >= max) break;
      if (champ.type !== 'textarea' && !colonnes.includes(champ.cle)) colonnes.push(champ.cle);
    }
  }
  return colonnes.slice(0, max);
}
