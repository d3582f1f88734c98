/**
 * Per-module alignment of statement tables: a global cell density, then entries per column and
 * per cell. A cell entry overrides its column's entry member by member. Stored values are
 * sanitised on every read and write, so a hand-edited or older store never reaches a renderer
 * with a value it does not know.
 */
import { ecrireJsonLocal, lireJsonLocal, retirerLocal } from './lireJsonLocal';
import { estObjet } from './estObjet';

export type AlignementHorizontal = 'left' | 'center' | 'right';
export type AlignementVertical = 'top' | 'middle' | 'bottom';
export type Densite = 'compact' | 'normal' | 'confort';

export interface EntreeAlignement {
  h?: AlignementHorizontal;
  v?: AlignementVertical;
  pad?: Densite;
}

/** A change to an entry: a member set to null (or undefined) is removed. */
export type ModificationAlignement = {
  [M in keyof EntreeAlignement]?: EntreeAlignement[M] | null;
};

export interface AlignementModule {
  densiteGlobale: Densite;
  colonnes: Record<string, EntreeAlignement>;
  cellules: Record<string, EntreeAlignement>;
}

export const CLE_ALIGNEMENT = 'vontar-table-align-v1';

/** Row id of the header cells in cell keys. */
export const LIGNE_ENTETE = '__header__';

export const PADDING_DENSITE: Readonly<Record<Densite, { css: string; pdfH: number; pdfV: number }>> = Object.freeze({
  compact: { css: '6px 9px', pdfH: 3.5, pdfV: 3 },
  normal: { css: '10px 12px', pdfH: 5, pdfV: 4.8 },
  confort: { css: '14px 16px', pdfH: 7.5, pdfV: 7.2 },
});

const HORIZONTAUX: readonly unknown[] = ['left', 'center', 'right'];
const VERTICAUX: readonly unknown[] = ['top', 'middle', 'bottom'];
const DENSITES: readonly unknown[] = ['compact', 'normal', 'confort'];

export function alignementVide(): AlignementModule {
  return { densiteGlobale: 'normal', colonnes: {}, cellules: {} };
}

export function cleCellule(ligneId: string, cleChamp: string): string {
  return `${ligneId}::${cleChamp}`;
}

/** The members whose values are allowed; undefined when none is left. */
function assainirEntree(valeur: unknown): EntreeAlignement | undefined {
  if (!estObjet(valeur)) return undefined;
  const entree: EntreeAlignement = {};
  if (HORIZONTAUX.includes(valeur.h)) entree.h = valeur.h as AlignementHorizontal;
  if (VERTICAUX.includes(valeur.v)) entree.v = valeur.v as AlignementVertical;
  if (DENSITES.includes(valeur.pad)) entree.pad = valeur.pad as Densite;
  return Object.keys(entree).length > 0 ? entree : undefined;
}

// Object.fromEntries defines own properties, so a key such as "__proto__" stays a plain key.
function assainirEntrees(valeur: unknown): Record<string, EntreeAlignement> {
  if (!estObjet(valeur)) return {};
  const gardees: [string, EntreeAlignement][] = [];
  for (const [cle, brute] of Object.entries(valeur)) {
    const entree = assainirEntree(brute);
    if (entree) gardees.push([cle, entree]);
  }
  return Object.fromEntries(gardees);
}

export function assainirAlignement(valeur: unknown): AlignementModule {
  if (!estObjet(valeur)) return alignementVide();
  return {
    densiteGlobale: DENSITES.includes(valeur.densiteGlobale) ? (valeur.densiteGlobale as Densite) : 'normal',
    colonnes: assainirEntrees(valeur.colonnes),
    cellules: assainirEntrees(valeur.cellules),
  };
}

function lireTout(): Record<string, AlignementModule> {
  const stocke = lireJsonLocal(CLE_ALIGNEMENT);
  if (!estObjet(stocke)) return {};
  return Object.fromEntries(Object.entries(stocke).map(([module, valeur]) => [module, assainirAlignement(valeur)]));
}

export function lireAlignement(moduleId: string): AlignementModule {
  const tout = lireTout();
  return Object.hasOwn(tout, moduleId) ? (tout[moduleId] as AlignementModule) : alignementVide();
}

/** Stores the module's sanitised value (the other modules are kept) and returns it. */
export function ecrireAlignement(moduleId: string, valeur: unknown): AlignementModule {
  const propre = assainirAlignement(valeur);
  ecrireJsonLocal(CLE_ALIGNEMENT, { ...lireTout(), [moduleId]: propre });
  return propre;
}

export function reinitialiserAlignement(moduleId: string): AlignementModule {
  return ecrireAlignement(moduleId, alignementVide());
}

/** Removes the whole store (every module). */
export function effacerTousAlignements(): void {
  retirerLocal(CLE_ALIGNEMENT);
}

function fusionnerEntree(
  entrees: Record<string, EntreeAlignement>,
  cle: string,
  modification: ModificationAlignement,
): Record<string, EntreeAlignement> {
  const ancienne = Object.hasOwn(entrees, cle) ? entrees[cle] : undefined;
  const entree = assainirEntree({ ...ancienne, ...modification });
  const autres = Object.entries(entrees).filter(([autre]) => autre !== cle);
  return Object.fromEntries(entree ? [...autres, [cle, entree]] : autres);
}

export function definirCellule(
  valeur: AlignementModule,
  ligneId: string,
  cleChamp: string,
  modification: ModificationAlignement,
): AlignementModule {
  return { ...valeur, cellules: fusionnerEntree(valeur.cellules, cleCellule(ligneId, cleChamp), modification) };
}

export function definirColonne(
  valeur: AlignementModule,
  cleChamp: string,
  modification: ModificationAlignement,
): AlignementModule {
  return { ...valeur, colonnes: fusionnerEntree(valeur.colonnes, cleChamp, modification) };
}

export function definirDensite(valeur: AlignementModule, densite: Densite): AlignementModule {
  return { ...valeur, densiteGlobale: DENSITES.includes(densite) ? densite : 'normal' };
}

/** What applies to one cell: its column's entry with the cell's own members over it. */
export function alignementCellule(valeur: AlignementModule, ligneId: string, cleChamp: string): EntreeAlignement {
  const cle = cleCellule(ligneId, cleChamp);
  const colonne = Object.hasOwn(valeur.colonnes, cleChamp) ? valeur.colonnes[cleChamp] : undefined;
  const cellule = Object.hasOwn(valeur.cellules, cle) ? valeur.cellules[cle] : undefined;
  return { ...colonne, ...cellule };
}

/** Shown on the workspace's alignment button. */
export function compterPersonnalisations(valeur: AlignementModule): number {
  return Object.keys(valeur.cellules).length + Object.keys(valeur.colonnes).length + (valeur.densiteGlobale !== 'normal' ? 1 : 0);
}
