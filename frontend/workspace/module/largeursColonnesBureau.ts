/**
 * Column widths of the desktop table, decided from the fields' types rather than from the cells.
 * The table draws only the rows in view, so widths measured from cells would change as the user
 * scrolls; these do not. One text column (the record's name or title) takes what is left.
 */

import { estMontantAffiche } from '../../model/estMontantAffiche';
import type { DefinitionModule } from '../../model/types';

export const LARGEUR_SELECTION = 44;
/** The least the stretching column gets before the card scrolls sideways. */
export const LARGEUR_EXTENSIBLE_MIN = 160;

/** The row buttons: "Ouvrir" alone, or with the pencil of those who may edit. */
export function largeurActions(peutEcrire: boolean): number {
  return peutEcrire ? 128 : 88;
}

/** Pixels per column key; null for the one column that stretches. */
export function largeursColonnesBureau(config: DefinitionModule, colonnes: readonly string[]): (number | null)[] {
  let extensible = -1;
  const largeurs = colonnes.map((cle, index): number | null => {
    const champ = config.champs.find((candidat) => candidat.cle === cle);
    if (index === 0) return 130;
    if (!champ) return 130;
    if (estMontantAffiche(champ)) return 125;
    switch (champ.type) {
      case 'entier':
      case 'decimal':
        return 90;
      case 'date':
        return 110;
      case 'statut':
      case 'select':
      case 'reference':
        return 150;
      default:
        if (extensible < 0) {
          extensible = index;
          return null;
        }
        return 160;
    }
  });
  // Without a text column the last one stretches, so the table still fills its card.
  if (extensible < 0 && largeurs.length > 0) largeurs[largeurs.length - 1] = null;
  return largeurs;
}
