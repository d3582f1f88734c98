/**
 * The alignment editor's rules: what a target is and how it reads, which values its bar
 * highlights, and how a choice changes the module's alignment preferences. A choice applies to
 * the target cell or to its whole column (the scope); without a target only the margins act,
 * on the global density.
 */
import {
  definirCellule,
  definirColonne,
  definirDensite,
  LIGNE_ENTETE,
  type AlignementHorizontal,
  type AlignementModule,
  type AlignementVertical,
  type Densite,
  type EntreeAlignement,
} from '../../documents/identity/alignementCellule';
import { resoudreAlignement } from '../../documents/model/resoudreAlignement';
import type { DefinitionModule, Valeurs } from '../../model/types';

export type PorteeAlignement = 'cellule' | 'colonne';

/** A header cell (`ligneId` "__header__", index 0) or a body cell (index from 1 in the visible list). */
export interface CibleAlignement {
  ligneId: string;
  cle: string;
  index: number;
}

export type ChoixAlignement = { h: AlignementHorizontal } | { v: AlignementVertical } | { pad: Densite };

/** The desktop table shows at most this many list columns. */
export const COLONNES_BUREAU_MAX = 6;

export function colonnesBureau(config: DefinitionModule): readonly string[] {
  return config.colonnes.slice(0, COLONNES_BUREAU_MAX);
}

export function cibleEntete(cle: string): CibleAlignement {
  return { ligneId: LIGNE_ENTETE, cle, index: 0 };
}

export function cibleCellule(fiche: Valeurs, cle: string, position: number): CibleAlignement {
  return { ligneId: String(fiche['id']), cle, index: position + 1 };
}

export function estEntete(cible: CibleAlignement): boolean {
  return cible.ligneId === LIGNE_ENTETE;
}

function libelleColonne(config: DefinitionModule, cle: string): string {
  return config.champs.find((champ) => champ.cle === cle)?.libelle ?? cle;
}

export function libelleCible(config: DefinitionModule, cible: CibleAlignement | null): string {
  if (!cible) return 'Cliquez sur une cellule du tableau';
  const colonne = libelleColonne(config, cible.cle);
  return estEntete(cible) ? `En-tête · ${colonne}` : `Ligne ${cible.index} · ${colonne}`;
}

/** The effective alignment of one table cell: its own entry, its column's, then the defaults. */
export function alignementEffectif(
  config: DefinitionModule,
  alignement: AlignementModule,
  ligneId: string,
  cle: string,
): Required<EntreeAlignement> {
  const type = config.champs.find((champ) => champ.cle === cle)?.type;
  return resoudreAlignement(alignement, ligneId, cle, type);
}

/** The values the bar highlights: the target's effective alignment, else the neutral choice. */
export function valeursSurlignees(
  config: DefinitionModule,
  alignement: AlignementModule,
  cible: CibleAlignement | null,
): Required<EntreeAlignement> {
  if (!cible) return { h: 'left', v: 'middle', pad: alignement.densiteGlobale };
  return alignementEffectif(config, alignement, cible.ligneId, cible.cle);
}

/** The preferences after a choice of the bar; unchanged when the choice cannot apply. */
export function appliquerChoix(
  alignement: AlignementModule,
  cible: CibleAlignement | null,
  portee: PorteeAlignement,
  choix: ChoixAlignement,
): AlignementModule {
  if (!cible) return 'pad' in choix ? definirDensite(alignement, choix.pad) : alignement;
  return portee === 'colonne'
    ? definirColonne(alignement, cible.cle, choix)
    : definirCellule(alignement, cible.ligneId, cible.cle, choix);
}

/** Where the "Alignement" tool starts when nothing is targeted: the first cell of the table. */
export function premiereCible(config: DefinitionModule, visibles: readonly Valeurs[]): CibleAlignement | null {
  const cle = colonnesBureau(config)[0];
  const fiche = visibles[0];
  return cle !== undefined && fiche ? cibleCellule(fiche, cle, 0) : null;
}

export function memeCellule(cible: CibleAlignement | null, ligneId: string, cle: string): boolean {
  return cible !== null && cible.ligneId === ligneId && cible.cle === cle;
}

/** Header tooltip: what a click does in each mode. */
export function titreEntete(modeAlignement: boolean): string {
  return modeAlignement ? 'Cliquer pour aligner cette colonne' : 'Cliquer pour trier (double-clic pour aligner)';
}
