/**
 * A label cut to the width it may take, with "…", by an estimate of the width of a character
 * (SVG text does not wrap, and measuring it would need the page): the whole label stays in the
 * chart's table and its tooltip.
 */
export const LARGEUR_CARACTERE = 7.2;

export function couperTexte(texte: string, largeur: number, caractere = LARGEUR_CARACTERE): string {
  const max = Math.max(4, Math.floor(largeur / caractere));
  return texte.length <= max ? texte : `${texte.slice(0, max - 1).trimEnd()}…`;
}
