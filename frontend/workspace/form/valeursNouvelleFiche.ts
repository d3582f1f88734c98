/**
 * The values a record form opens with. A new record starts from its draft (what was typed in an
 * earlier new form of the same module and mode, kept in local storage) laid over the field
 * defaults; an edited record starts from its own values. Also writes and removes the draft.
 *
 * The draft is stored as the JSON text of the form values under
 * `vontar-draft-<module id>-op`, or `-form` in training mode, so the two modes never share one.
 */

import { valeursParDefaut } from '../../model/valeursParDefaut';
import type { DefinitionModule, ValeurChamp, Valeurs } from '../../model/types';
import { stockageEffectif, type StockageBrouillon } from './stockageEffectif';

export function cleBrouillon(moduleId: string, modeFormation: boolean): string {
  return `vontar-draft-${moduleId}-${modeFormation ? 'form' : 'op'}`;
}

function estVide(valeur: ValeurChamp): boolean {
  return valeur === undefined || valeur === null || valeur === '';
}

/** A value the form can hold; anything else read from a draft counts as missing. */
function valeurAdmise(valeur: unknown): valeur is string | number | boolean {
  return typeof valeur === 'string' || typeof valeur === 'boolean' || (typeof valeur === 'number' && Number.isFinite(valeur));
}

/**
 * The stored draft of a module and mode, reduced to the module's fields. Missing key, unreadable
 * JSON, a text that is not an object, or unavailable storage all give an empty draft. Keys that
 * are not fields (an `id`, a version) are dropped: the draft feeds a new record, and an `id`
 * carried over would make that "new" record overwrite an existing one.
 */
export function lireBrouillon(
  definition: DefinitionModule,
  modeFormation: boolean,
  stockage?: StockageBrouillon | null,
): Valeurs {
  const cible = stockageEffectif(stockage);
  if (!cible) return {};
  let brut: unknown;
  try {
    const texte = cible.getItem(cleBrouillon(definition.id, modeFormation));
    if (texte === null) return {};
    brut = JSON.parse(texte);
  } catch {
    return {};
  }
  if (brut === null || typeof brut !== 'object' || Array.isArray(brut)) return {};
  const source = brut as Record<string, unknown>;
  const brouillon: Valeurs = {};
  for (const champ of definition.champs) {
    if (!Object.prototype.hasOwnProperty.call(source, champ.cle)) continue;
    const valeur = source[champ.cle];
    if (valeurAdmise(valeur)) brouillon[champ.cle] = valeur;
  }
  return brouillon;
}

export interface OptionsNouvelleFiche {
  modeFormation: boolean;
  /** Omitted: the page's local storage; null: no storage. */
  stockage?: StockageBrouillon | null;
  /** The clock for generated codes and today's date. */
  maintenant?: Date;
}

/**
 * Form values of a new record: the defaults (every generator runs now), with each field the
 * draft holds a non-empty value for taken from the draft, so a code or date generated when the
 * draft was first made survives.
 */
export function valeursNouvelleFiche(definition: DefinitionModule, options: OptionsNouvelleFiche): Valeurs {
  const brouillon = lireBrouillon(definition, options.modeFormation, options.stockage);
  const valeurs = valeursParDefaut(definition, options.maintenant ?? new Date());
  for (const champ of definition.champs) {
    const duBrouillon = brouillon[champ.cle];
    if (!estVide(duBrouillon)) valeurs[champ.cle] = duBrouillon;
  }
  return valeurs;
}

/** Form values of an edited record: its value for every field (an empty text where it has none) and its `id`. */
export function valeursEdition(definition: DefinitionModule, fiche: Valeurs): Valeurs {
  const valeurs: Valeurs = {};
  for (const champ of definition.champs) {
    const valeur = fiche[champ.cle];
    valeurs[champ.cle] = valeur === undefined || valeur === null ? '' : valeur;
  }
  valeurs['id'] = fiche['id'];
  return valeurs;
}

/** Stores the form values of a new record; a failure (quota, storage off) is ignored. */
export function ecrireBrouillon(
  moduleId: string,
  modeFormation: boolean,
  valeurs: Valeurs,
  stockage?: StockageBrouillon | null,
): void {
  const cible = stockageEffectif(stockage);
  if (!cible) return;
  try {
    cible.setItem(cleBrouillon(moduleId, modeFormation), JSON.stringify(valeurs));
  } catch {
    // Ignored on purpose: the form keeps working, only without a draft.
  }
}

/** Forgets the draft, after a successful creation; a failure is ignored. */
export function supprimerBrouillon(moduleId: string, modeFormation: boolean, stockage?: StockageBrouillon | null): void {
  const cible = stockageEffectif(stockage);
  if (!cible) return;
  try {
    cible.removeItem(cleBrouillon(moduleId, modeFormation));
  } catch {
    // Ignored: at worst the next new form starts from the old values again.
  }
}
