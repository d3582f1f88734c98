/**
 * What a reference field offers: the display keys of the referenced module's records the
 * workspace holds (already limited to the current mode, or the collaborator's snapshot). Any
 * text may still be typed; nothing compares the value with these suggestions.
 */

import type { DefinitionChamp, DefinitionModule, Valeurs } from '../../model/types';
import { cleAffichage, cleAffichageModule } from '../module/cleAffichage';

/** The fields of a module that point to another module, in form order. */
export function champsReferences(definition: DefinitionModule): DefinitionChamp[] {
  return definition.champs.filter((champ) => Boolean(champ.reference));
}

/** One suggestion per record, in the order the workspace holds them; `referencee` is their module when known. */
export function suggestionsReference(fiches: readonly Valeurs[], referencee?: DefinitionModule): string[] {
  return fiches.map((fiche) => (referencee ? cleAffichageModule(fiche, referencee) : cleAffichage(fiche)));
}

/** The id of the field's suggestion list, which exists only when there is a record to offer. */
export function idListeSuggestions(
  definition: DefinitionModule,
  champ: DefinitionChamp,
  fiches: readonly Valeurs[],
): string | null {
  if (!champ.reference || fiches.length === 0) return null;
  return `dl-${definition.id}-${champ.cle}`;
}
