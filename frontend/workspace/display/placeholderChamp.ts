/**
 * Placeholder and hint of a form field (`infosLibelle` steps 8 and 9), from its type,
 * its key, its short label D and the bracket text B of its full label.
 */

import type { DefinitionChamp } from '../../model/types';

type ChampAide = Pick<DefinitionChamp, 'cle' | 'type'>;

/** The sample number shown in telephone fields (Congo-Brazzaville form). */
export const EXEMPLE_TELEPHONE = '+242 06 612 34 56';

const CLE_TELEPHONE = /telephone|tel|whatsapp/i;
const CROCHET_SANS_AIDE = new Set(['fcfa', 'xaf', 'xof', 'cdf', 'auto']);

export function placeholderChamp(champ: ChampAide, libelleCourt: string): string {
  switch (champ.type) {
    case 'montant':
      return 'Ex. 25 000';
    case 'entier':
      return 'Ex. 1';
    case 'decimal':
      return 'Ex. 10,5';
  }
  if (CLE_TELEPHONE.test(champ.cle)) return `Ex. ${EXEMPLE_TELEPHONE}`;
  if (champ.type === 'textarea') return 'Précisions ou notes (facultatif)';
  return `Saisir ${libelleCourt.toLowerCase()}`;
}

export function aideChamp(champ: ChampAide, libelleCourt: string, crochet: string): string {
  if (crochet && !CROCHET_SANS_AIDE.has(crochet.toLowerCase())) {
    return crochet.charAt(0).toUpperCase() + crochet.slice(1);
  }
  switch (champ.type) {
    case 'montant':
      return 'Chiffres uniquement (espaces auto)';
    case 'calcule':
      return 'Calcul automatique en temps réel';
    case 'select':
    case 'statut':
      return 'Choisir une option';
    case 'textarea':
      return 'Notes facultatives';
    default:
      return `Renseigner : ${libelleCourt.toLowerCase()}`;
  }
}
