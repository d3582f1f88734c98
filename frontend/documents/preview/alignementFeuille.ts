/**
 * Alignment of one cell of the preview's table. Body rows are numbered over the whole document,
 * not per page, because the per-cell alignments belong to records: the seventeenth record keeps
 * its own alignment when it opens page 2.
 */
import type { DescriptionDocument } from '../model/DescriptionDocument';
import {
  PADDING_DENSITE,
  type AlignementHorizontal,
  type AlignementVertical,
  type Densite,
  type EntreeAlignement,
} from '../identity/alignementCellule';

/** The header row, the totals row, or a body row by its position in the whole document. */
export type LigneFeuille = 'entete' | 'totaux' | number;

export interface AlignementResolu {
  h: AlignementHorizontal;
  v: AlignementVertical;
  pad: Densite;
  /** CSS padding of the density. */
  padding: string;
}

function horizontalParDefaut(description: DescriptionDocument, ligne: LigneFeuille, colonne: number): AlignementHorizontal {
  const colonneH = description.alignements[colonne];
  if (colonneH) return colonneH;
  // Totals read best with the label on the left and the sums under their numbers.
  if (ligne === 'totaux') return colonne === 0 ? 'left' : 'right';
  return 'left';
}

function entreeDe(description: DescriptionDocument, ligne: LigneFeuille, colonne: number): EntreeAlignement | undefined {
  if (ligne === 'entete') return description.alignementsEntetes?.[colonne];
  if (ligne === 'totaux') return undefined;
  return description.alignementsCellules?.[ligne]?.[colonne];
}

export function alignementFeuille(description: DescriptionDocument, ligne: LigneFeuille, colonne: number): AlignementResolu {
  const entree = entreeDe(description, ligne, colonne);
  const pad = entree?.pad ?? description.densiteTableau ?? 'normal';
  return {
    h: entree?.h ?? horizontalParDefaut(description, ligne, colonne),
    v: entree?.v ?? 'middle',
    pad,
    padding: PADDING_DENSITE[pad].css,
  };
}
