/**
 * Label information of a form field (`infosLibelle`): the short label shown above the
 * control, with the currency suffix of amount labels, the full label, placeholder, hint,
 * tooltip, width estimate and half-column compatibility.
 */

import { estMontantLibelle } from '../../model/estMontantAffiche';
import type { DefinitionChamp } from '../../model/types';
import { aideChamp, placeholderChamp } from './placeholderChamp';
import { compatibleDemiColonne } from './compatibleDemiColonne';
import { largeurEmEstimee } from './largeurEmEstimee';
import { libelleComplet, libelleCourt, sansDeviseSeule } from './libelleCourt';

export interface InfosLibelle {
  label: string;
  labelComplet: string;
  placeholder: string;
  hint: string;
  tooltip: string;
  largeurEmEstimee: number;
  compatibleDemiColonne: boolean;
}

export const DEVISE_PAR_DEFAUT = 'FCFA';

const DEVISE_EXACTE = /\s*\(\s*(?:FCFA|XAF|XOF|CDF|USD|EUR|F CFA)\s*\)/giu;
const DEVISE_CONTENUE = /\s*\([^)]*(?:FCFA|XAF|XOF|CDF)[^)]*\)/giu;
const NOMME_DEVISE = /\b(?:FCFA|XAF|XOF|CDF|F\s*CFA)\b/iu;

function echapper(texte: string): string {
  return texte.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
}

/** B: the first bracketed part of the full label, trimmed; empty when there is none. */
function texteEntreParentheses(c: string): string {
  return /\(([^)]*)\)/u.exec(c)?.[1]?.trim() ?? '';
}

/** Step 5: D without its currency brackets, with " (Y)" for an amount label. */
function libelleAffiche(d: string, estMontant: boolean, devise: string): string {
  let texte = d;
  if (devise) texte = texte.replace(new RegExp(String.raw`\s*\([^)]*${echapper(devise)}[^)]*\)`, 'giu'), '');
  texte = texte.replace(DEVISE_EXACTE, '').replace(DEVISE_CONTENUE, '').replace(/\s+/gu, ' ').trim();
  return estMontant && devise ? `${texte} (${devise})` : texte;
}

/** The full label of an amount, with " (Y)" as its shown label has, unless it already names a currency. */
function libelleAvecDevise(c: string, estMontant: boolean, devise: string): string {
  return estMontant && devise && !NOMME_DEVISE.test(c) ? `${c} (${devise})` : c;
}

export function infosLibelle(champ: DefinitionChamp, devise: string = DEVISE_PAR_DEFAUT): InfosLibelle {
  const c = libelleComplet(champ);
  const b = texteEntreParentheses(c);
  const d = libelleCourt(c, sansDeviseSeule(c));
  const estMontant = estMontantLibelle({ cle: champ.cle, libelle: champ.libelle ?? '', type: champ.type });
  const label = libelleAffiche(d, estMontant, devise);
  const largeur = largeurEmEstimee(champ.obligatoire ? `${label} *` : label);
  const hint = aideChamp(champ, d, b);
  return {
    label,
    labelComplet: c,
    placeholder: placeholderChamp(champ, d),
    hint,
    tooltip: `${libelleAvecDevise(c, estMontant, devise)} — ${hint}`,
    largeurEmEstimee: largeur,
    compatibleDemiColonne: compatibleDemiColonne(champ, largeur),
  };
}
