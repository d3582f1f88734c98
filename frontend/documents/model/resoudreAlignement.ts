/**
 * The alignment a cell is drawn with: the cell's own entry, then its column's, then the defaults
 * (the field's default horizontal alignment, middle, and the module's density).
 */
import { alignementCellule, type AlignementModule, type EntreeAlignement } from '../identity/alignementCellule';
import type { TypeChamp } from '../../model/types';
import { alignementParDefaut } from './alignementParDefaut';

export function resoudreAlignement(
  alignement: AlignementModule,
  ligneId: string,
  cle: string,
  type: TypeChamp | undefined,
): Required<EntreeAlignement> {
  const entree = alignementCellule(alignement, ligneId, cle);
  return {
    h: entree.h ?? alignementParDefaut(cle, type),
    v: entree.v ?? 'middle',
    pad: entree.pad ?? alignement.densiteGlobale ?? 'normal',
  };
}
