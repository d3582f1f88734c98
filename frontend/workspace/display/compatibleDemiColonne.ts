/**
 * Half-column compatibility (`infosLibelle` step 7): whether a field may take half a
 * line on phone screens. Narrow labels of short-valued fields only; never a reference or a
 * text area.
 */

import type { DefinitionChamp } from '../../model/types';

export const LARGEUR_MAX_DEMI_COLONNE_EM = 8.6;
const LONGUEUR_MAX_OPTION = 20;
const TYPES_COURTS = new Set(['date', 'montant', 'entier', 'decimal', 'calcule', 'statut']);

type ChampDemiColonne = Pick<DefinitionChamp, 'type' | 'reference' | 'options' | 'court'>;

/** `largeurEm` is the width estimate of the label with its required mark. */
export function compatibleDemiColonne(champ: ChampDemiColonne, largeurEm: number): boolean {
  if (champ.reference || champ.type === 'reference' || champ.type === 'textarea') return false;
  if (largeurEm > LARGEUR_MAX_DEMI_COLONNE_EM) return false;
  const type = champ.type ?? 'texte';
  if (TYPES_COURTS.has(type)) return true;
  if (type === 'select') return (champ.options ?? []).every((option) => option.length <= LONGUEUR_MAX_OPTION);
  return type === 'texte' && champ.court === true;
}
