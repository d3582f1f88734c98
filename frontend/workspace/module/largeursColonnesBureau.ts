/**
 * Column widths of the desktop table, decided from the fields' types rather than from the cells.
 * The table draws only the rows in view, so widths measured from cells would change as the user
 * scrolls; these do not. One text column (the record's name or title) takes what is left.
 * Six columns at the normal density fit the card of a 1280-pixel laptop screen with the menu
 * open, row buttons included; a longer text is cut with an ellipsis and shown whole on hover.
 */

import { PADDING_DENSITE, type Densite } from '../../documents/identity/alignementCellule';
import { estMontantAffiche } from '../../model/estMontantAffiche';
import type { DefinitionModule } from '../../model/types';

export const LARGEUR_SELECTION = 44;
/** The least the stretching column gets before the card scrolls sideways. */
export const LARGEUR_EXTENSIBLE_MIN = 140;

/** The row buttons: "Ouvrir" alone, or with the pencil of those who may edit. */
export function largeurActions(peutEcrire: boolean): number {
  return peutEcrire ? 128 : 88;
}

/** The widths below hold their content between side margins of this many pixels. */
const MARGE_DE_REFERENCE = 8;

/** The side margin of a cell at a table density ("10px 12px" gives 12). */
function margeHorizontale(densite: Densite): number {
  const [, cote] = PADDING_DENSITE[densite].css.split(' ');
  return Number.parseFloat(cote ?? '') || MARGE_DE_REFERENCE;
}

/**
 * Pixels per column key; null for the one column that stretches. Numbers must never be cut, so
 * wider cell margins (the table's density) widen the number columns by as much; text columns
 * keep their width and cut their text with an ellipsis, as they always do.
 */
export function largeursColonnesBureau(
  config: DefinitionModule,
  colonnes: readonly string[],
  densite: Densite = 'normal',
): (number | null)[] {
  const ajout = 2 * (margeHorizontale(densite) - MARGE_DE_REFERENCE);
  let extensible = -1;
  const largeurs = colonnes.map((cle, index): number | null => {
    const champ = config.champs.find((candidat) => candidat.cle === cle);
    if (index === 0) return 120;
    if (!champ) return 120;
    if (estMontantAffiche(champ)) return 125 + ajout;
    switch (champ.type) {
      case 'entier':
      case 'decimal':
        return 90 + ajout;
      case 'date':
        return 110;
      case 'statut':
      case 'select':
      case 'reference':
        return 140;
      default:
        if (extensible < 0) {
          extensible = index;
          return null;
        }
        return 150;
    }
  });
  // Without a text column the last one stretches, so the table still fills its card.
  if (extensible < 0 && largeurs.length > 0) largeurs[largeurs.length - 1] = null;
  return largeurs;
}
