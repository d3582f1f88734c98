/**
 * A placeholder shortened to what a one-line input can show. An input clips its placeholder
 * wherever the box ends ("Saisir code ét"); this keeps whole words and marks the cut with "…".
 * An example ("Ex. 25 000", "Ex. +242 06 612 34 56") is never cut: a partial number would
 * mislead, so the "Ex." goes first, then the whole example. Widths are in em of the input's
 * font: the page measures the real text; without a font to measure, the label width estimate
 * stands in.
 */

import { largeurEmEstimee } from '../display/largeurEmEstimee';

const POINTS = '…';
const PREFIXE_EXEMPLE = /^Ex\.\s+/u;
/** A word that says nothing once the text after it is gone. */
const MOT_VIDE = /^(?:de|du|des|la|le|les|d'|l'|et|ou|en|à|pour|:|\/|-|–|—)$/iu;
const NOMBRE = /^\+?\d+$/u;
const GROUPE_CHIFFRES = /^\d+$/u;

/** The words of the text, a grouped number ("25 000", "+242 06 612") counting as one. */
function mots(texte: string): string[] {
  const resultat: string[] = [];
  for (const mot of texte.split(/\s+/u).filter(Boolean)) {
    const dernier = resultat[resultat.length - 1];
    if (dernier !== undefined && GROUPE_CHIFFRES.test(mot) && NOMBRE.test(dernier.replace(/\s/gu, ''))) {
      resultat[resultat.length - 1] = `${dernier} ${mot}`;
    } else {
      resultat.push(mot);
    }
  }
  return resultat;
}

/** Width of a text in em. */
export type MesureTexte = (texte: string) => number;

export function raccourcirPlaceholder(texte: string, largeurEm: number, mesurer: MesureTexte = largeurEmEstimee): string {
  const tient = (candidat: string, largeur: number) => mesurer(candidat) <= largeur;
  if (tient(texte, largeurEm)) return texte;
  const exemple = PREFIXE_EXEMPLE.exec(texte);
  if (exemple) {
    const seul = texte.slice(exemple[0].length);
    return tient(seul, largeurEm) ? seul : '';
  }
  const tous = mots(texte);
  for (let nombre = tous.length - 1; nombre > 0; nombre -= 1) {
    const gardes = tous.slice(0, nombre);
    while (gardes.length > 0 && MOT_VIDE.test(gardes[gardes.length - 1]!)) gardes.pop();
    if (gardes.length === 0) break;
    const candidat = `${gardes.join(' ')}${POINTS}`;
    if (tient(candidat, largeurEm)) return candidat;
  }
  return '';
}
