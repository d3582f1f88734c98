/**
 * Display key of a record (`cleAffichage`): the short text that names a record in titles,
 * action sheets and deletion labels, and that a reference field stores to point at it. A list
 * of well-known identifying keys comes first, then any key that looks like a code or a
 * reference, and the record's id as the last resort.
 *
 * Given the record's module, the module's own fields are tried first, in definition order, and
 * a field that points to another module (a guest's `code_ceremonie`) only after every other
 * key: a record read back from the host has its keys sorted, and without this a guest would be
 * named by its ceremony's code.
 */

import { texteValeur } from '../../model/texteValeur';
import type { DefinitionModule, Valeurs } from '../../model/types';

/** Keys tried first, in this order; the first with a non-blank value names the record. */
export const CLES_AFFICHAGE_PREFEREES: readonly string[] = [
  'numero_evenement',
  'numero_contrat',
  'immatriculation',
  'nom_complet',
  'designation',
  'libelle',
  'numero_dossier',
  'code_client',
  'code_produit',
  'reference_article',
  'numero',
];

const PREFIXES_IDENTIFIANTS = ['numero', 'reference', 'code'];

function texteEpure(valeur: unknown): string {
  return texteValeur(valeur).trim();
}

/** The record's keys in the order they are tried: the module's own fields first, pointing fields last. */
function clesDuModule(fiche: Valeurs, definition: DefinitionModule): string[] {
  const propres = definition.champs.filter((champ) => !champ.reference).map((champ) => champ.cle);
  const versAutres = definition.champs.filter((champ) => champ.reference).map((champ) => champ.cle);
  const connues = new Set([...propres, ...versAutres]);
  return [...propres, ...Object.keys(fiche).filter((cle) => !connues.has(cle)), ...versAutres];
}

function cleSelon(fiche: Valeurs, cles: readonly string[]): string {
  for (const cle of CLES_AFFICHAGE_PREFEREES) {
    const texte = texteEpure(fiche[cle]);
    if (texte !== '') return texte;
  }
  for (const cle of cles) {
    if (!PREFIXES_IDENTIFIANTS.some((prefixe) => cle.startsWith(prefixe))) continue;
    const texte = texteEpure(fiche[cle]);
    if (texte !== '') return texte;
  }
  return texteEpure(fiche['id']);
}

/** The display key when the record's module is not known: its keys in their own order. */
export function cleAffichage(fiche: Valeurs): string {
  return cleSelon(fiche, Object.keys(fiche));
}

/** The display key of a record of `definition`. */
export function cleAffichageModule(fiche: Valeurs, definition: DefinitionModule): string {
  return cleSelon(fiche, clesDuModule(fiche, definition));
}
