/**
 * Three rules decide whether a field holds money, one per display. Each keeps its own keyword
 * list on purpose: a computed field may be money in the detail view and not in the compact
 * columns (reste_a_payer, valeur_stock).
 */

import type { DefinitionChamp } from './types';

type ChampRegle = Pick<DefinitionChamp, 'cle' | 'libelle' | 'type'>;

// List cells, sorting, detail view, WhatsApp summary, documents. Matched as written (lower case).
const MOTS_AFFICHE = ['total', 'reste', 'valeur', 'montant', 'cout', 'recette'];

// Compact list columns and their totals row. Matched in any case.
const MOTS_COLONNE = ['montant', 'solde', 'total', 'verse', 'attendu', 'arriere', 'avance', 'cout', 'prix', 'part_'];
const EXCLUS_COLONNE = ['moyenne', 'pct'];

// Form and detail labels. Matched in any case.
const MOTS_LIBELLE = ['montant', 'solde', 'total', 'part_', 'reste', 'arriere', 'avance', 'cout', 'prix'];
const EXCLUS_LIBELLE = ['moyenne', 'pct', 'pourcent'];
const DEVISE_DANS_LIBELLE = /\b(?:FCFA|XAF|XOF|CDF|F\s*CFA)\b/i;

function contientUn(texte: string, mots: readonly string[]): boolean {
  return mots.some((mot) => texte.includes(mot));
}

export function estMontantAffiche(champ: ChampRegle): boolean {
  if (champ.type === 'montant') return true;
  return champ.type === 'calcule' && contientUn(champ.cle, MOTS_AFFICHE);
}

export function estMontantColonne(champ: ChampRegle): boolean {
  if (champ.type === 'montant') return true;
  const cle = champ.cle.toLowerCase();
  return champ.type === 'calcule' && contientUn(cle, MOTS_COLONNE) && !contientUn(cle, EXCLUS_COLONNE);
}

export function estMontantLibelle(champ: ChampRegle): boolean {
  if (champ.type === 'montant') return true;
  if (champ.type !== 'calcule') return false;
  const cle = champ.cle.toLowerCase();
  if (contientUn(cle, EXCLUS_LIBELLE)) return false;
  return DEVISE_DANS_LIBELLE.test(champ.libelle) || contientUn(cle, MOTS_LIBELLE);
}
