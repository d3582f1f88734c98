/**
 * Columns of the phone table (at most three) and its totals row. The first list column always
 * stays, a money column and the status column get a place when the module lists them, and
 * other list columns fill what is left, in list order.
 */

import { formaterMontant } from '../../model/formaterMontant';
import { estMontantColonne } from '../../model/estMontantAffiche';
import { lireNombre } from '../../model/lireNombre';
import type { DefinitionChamp, DefinitionModule, TypeChamp, Valeurs } from '../../model/types';
import { libelleColonneCourt } from '../display/libelleColonneCourt';

export type AlignementColonne = 'left' | 'center' | 'right';

export interface ColonneCompacte {
  cle: string;
  /** Short label of the header. */
  libelle: string;
  type: TypeChamp;
  alignement: AlignementColonne;
  /** Money by the column amount rule: amount format, and summed in the totals row. */
  estMontant: boolean;
}

const COLONNES_COMPACTES_MAX = 3;

function clesListe(definition: DefinitionModule): readonly string[] {
  if (definition.colonnes.length > 0) return definition.colonnes;
  return definition.champs.slice(0, COLONNES_COMPACTES_MAX).map((champ) => champ.cle);
}

function decrireColonne(cle: string, champ: DefinitionChamp | undefined): ColonneCompacte {
  const type: TypeChamp = champ?.type ?? 'texte';
  const estMontant = champ !== undefined && estMontantColonne(champ);
  let alignement: AlignementColonne = 'left';
  if (estMontant || type === 'entier' || type === 'decimal') alignement = 'right';
  else if (type === 'statut' || type === 'date') alignement = 'center';
  return { cle, libelle: libelleColonneCourt(champ ?? cle), type, alignement, estMontant };
}

export function colonnesCompactes(definition: DefinitionModule): ColonneCompacte[] {
  const cles = clesListe(definition);
  const premiere = cles[0];
  if (premiere === undefined) return [];
  const champDe = (cle: string) => definition.champs.find((champ) => champ.cle === cle);

  const statut = cles.find((cle) => champDe(cle)?.type === 'statut');
  const montant = cles.slice(1).find((cle) => {
    const champ = champDe(cle);
    return champ !== undefined && estMontantColonne(champ);
  });
  const limite = statut !== undefined ? 2 : 3;

  const prises = [premiere];
  for (const cle of cles.slice(1)) {
    if (prises.length >= limite) break;
    if (cle !== statut && cle !== montant) prises.push(cle);
  }
  if (montant !== undefined) {
    if (prises.length < limite) prises.push(montant);
    else prises[prises.length - 1] = montant;
  }
  // A status that is already the first column is not listed a second time.
  if (statut !== undefined && !prises.includes(statut) && prises.length < COLONNES_COMPACTES_MAX) {
    prises.push(statut);
  }
  return prises.map((cle) => decrireColonne(cle, champDe(cle)));
}

/** Sum of a money column over the visible list; unreadable values add nothing. */
export function sommeColonne(visibles: readonly Valeurs[], cle: string): number {
  const somme = visibles.reduce((total, fiche) => total + lireNombre(fiche[cle]), 0);
  return Math.round(somme * 100) / 100;
}

/**
 * The texts of the totals row, one per compact column: "Total (<n>)" in the first column, the
 * sum under each money column, "" elsewhere; null when the row is not shown (no visible
 * record, or no money column). The first column keeps the caption even when it holds money,
 * since the row must say what it is.
 */
export function ligneTotaux(colonnes: readonly ColonneCompacte[], visibles: readonly Valeurs[], devise: string): string[] | null {
  if (visibles.length === 0 || !colonnes.some((colonne) => colonne.estMontant)) return null;
  return colonnes.map((colonne, index) => {
    if (index === 0) return `Total (${visibles.length})`;
    return colonne.estMontant ? formaterMontant(sommeColonne(visibles, colonne.cle), devise) : '';
  });
}
