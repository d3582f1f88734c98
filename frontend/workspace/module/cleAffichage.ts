/**
 * Display key of a record (`cleAffichage`): the short text that names a record in titles,
 * action sheets and deletion labels, and that a reference field stores to point at it. A list
 * of well-known identifying keys comes first, then any key that looks like a code or a
 * reference, in the record's own key order, and the record's id as the last resort.
 */

import { texteValeur } from '../../model/texteValeur';
import type { Valeurs } from '../../model/types';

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

export function cleAffichage(fiche: Valeurs): string {
  for (const cle of CLES_AFFICHAGE_PREFEREES) {
    const texte = texteEpure(fiche[cle]);
    if (texte !== '') return texte;
  }
  for (const [cle, valeur] of Object.entries(fiche)) {
    if (!PREFIXES_IDENTIFIANTS.some((prefixe) => cle.startsWith(prefixe))) continue;
    const texte = texteEpure(valeur);
    if (texte !== '') return texte;
  }
  return texteEpure(fiche['id']);
}
