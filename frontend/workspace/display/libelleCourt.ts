/**
 * The short label D of a field (`infosLibelle` steps 1 to 3): a whole-label pattern
 * when one matches, else the rewrite rules, a cut at the first comma, semicolon or colon of a
 * long result, and a word-by-word rebuild to at most 22 characters.
 */

import { reecrireLibelle } from './reecrireLibelle';
import { MOTIFS_LIBELLE_ENTIER } from './motifsLibelleEntier';

const LONGUEUR_AVANT_COUPE = 24;
const LONGUEUR_MAX = 22;
const PRIS_AVANT_ARRET = 6;
const RESTE_MIN = 5;

const DEVISE_SEULE_ENTRE_PARENTHESES = /\s*\(\s*(?:FCFA|XAF|XOF|CDF|USD|EUR|F\s*CFA)\s*\)/giu;
const PETIT_MOT_FINAL = /\s+(?:de|du|des|la|le|les|d'|l'|et|ou|en|à|pour)$/iu;

/** C: the trimmed label, or the key when there is none. */
export function libelleComplet(champ: { cle: string; libelle?: string }): string {
  const libelle = (champ.libelle ?? '').trim();
  return libelle || champ.cle.trim();
}

/** E: C without every bracket holding only a currency name, trimmed. */
export function sansDeviseSeule(c: string): string {
  return c.replace(DEVISE_SEULE_ENTRE_PARENTHESES, '').trim();
}

function majusculeInitiale(texte: string): string {
  return texte.charAt(0).toUpperCase() + texte.slice(1);
}

/** Keeps whole words while the text stays within 22 characters. */
function reconstruireParMots(texte: string): string {
  let garde = '';
  for (const mot of texte.split(/\s+/u).filter(Boolean)) {
    const suivant = garde ? `${garde} ${mot}` : mot;
    if (suivant.length <= LONGUEUR_MAX) {
      garde = suivant;
    } else if (garde.length >= PRIS_AVANT_ARRET) {
      break;
    }
  }
  return garde.length >= RESTE_MIN ? garde.replace(PETIT_MOT_FINAL, '') : texte;
}

export function libelleCourt(c: string, e: string = sansDeviseSeule(c)): string {
  for (const [motif, court] of MOTIFS_LIBELLE_ENTIER) {
    if (motif.test(e) || motif.test(c)) return court;
  }
  let texte = reecrireLibelle(e);
  if (texte.length > LONGUEUR_AVANT_COUPE) texte = texte.replace(/\s*[,;:][\s\S]*$/u, '');
  texte = majusculeInitiale(texte.trim());
  if (texte.length > LONGUEUR_MAX) texte = reconstruireParMots(texte);
  return texte || e;
}
