/** What the interactive help says about each module, derived from its definition each time. */
import type { DefinitionModule } from '../../model/types';

/** The help's selected topic: the getting-started page or a module id. */
export type SujetAide = 'demarrage' | string;

export const SUJET_INITIAL: SujetAide = 'demarrage';

export interface PageAideModule {
  nom: string;
  objetCentral: string;
  document: string;
  champs: string[];
}

/** Topic button label: the short name when the module has one. */
export function libelleSujet(definition: DefinitionModule): string {
  return definition.nomCourt || definition.nom;
}

export function pageAideModule(definition: DefinitionModule): PageAideModule {
  const obligatoires = definition.champs.filter((champ) => champ.obligatoire);
  // A module without required fields still gets a useful hint: its first fields.
  const champs = (obligatoires.length > 0 ? obligatoires : definition.champs.slice(0, 4)).map((champ) => champ.libelle);
  return {
    nom: definition.nom,
    objetCentral: definition.objetCentral,
    document: definition.documents[0]?.nom ?? 'Document A4',
    champs,
  };
}
