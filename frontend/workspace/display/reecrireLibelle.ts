/**
 * Rewrite rules that shorten a field label when no whole-label pattern matched,
 * applied in this order, each to every occurrence, without regard to case.
 *
 * `\b` is a word boundary between letters (accented ones included) and the rest. JavaScript's own
 * `\b` only knows ASCII letters, which would make `calcul[ée]e?\b` miss "calculé" (é would not
 * count as a letter); the boundary below counts every Unicode letter and digit.
 */

const LETTRE = String.raw`[\p{L}\p{N}_]`;
const LIMITE_MOT = `(?:(?<!${LETTRE})(?=${LETTRE})|(?<=${LETTRE})(?!${LETTRE}))`;

function regle(source: string, remplacement: string): readonly [RegExp, string] {
  return [new RegExp(source.replaceAll(String.raw`\b`, LIMITE_MOT), 'giu'), remplacement];
}

export const REGLES_REECRITURE: readonly (readonly [RegExp, string])[] = [
  regle(String.raw`\s*\([^)]*(?:FCFA|XAF|XOF|CDF|USD|EUR|F\s*CFA)[^)]*\)`, ''),
  regle(String.raw`\s*\([^)]*\)`, ''),
  regle(String.raw`\bNum[ée]ro\s+d['’]`, 'N° '),
  regle(String.raw`\bNum[ée]ro\s+de\s+la\s+`, 'N° '),
  regle(String.raw`\bNum[ée]ro\s+du\s+`, 'N° '),
  regle(String.raw`\bNum[ée]ro\s+de\s+`, 'N° '),
  regle(String.raw`\bNum[ée]ro\s+`, 'N° '),
  regle(String.raw`\bDate\s+d['’]expiration\s+(?:de\s+l['’]|de\s+la\s+|du\s+)?`, 'Fin '),
  regle(String.raw`\bDate\s+de\s+mise\s+en\s+`, 'Date '),
  regle(String.raw`\bDate\s+pr[ée]vue\s+de\s+`, 'Date '),
  regle(String.raw`\bMontant\s+total\s+`, 'Total '),
  regle(String.raw`\bMontant\s+restant\s+[àa]\s+`, 'Reste à '),
  regle(String.raw`\bMontant\s+du\s+`, ''),
  regle(String.raw`\bMontant\s+de\s+la\s+`, ''),
  regle(String.raw`\bMontant\s+des\s+`, ''),
  regle(String.raw`\bQuantit[ée]\s+totale\s+`, 'Qté '),
  regle(String.raw`\bNombre\s+total\s+de\s+`, 'Nb '),
  regle(String.raw`\bNombre\s+de\s+`, 'Nb '),
  regle(String.raw`\bR[ée]f[ée]rence\s+(?:du\s+|de\s+la\s+|d['’])?`, 'Réf. '),
  regle(String.raw`\br[ée]capitulative\s+`, ''),
  regle(String.raw`\bd[ée]ductibles\s+admises\b`, 'déductibles'),
  regle(String.raw`\br[ée]elle\s+du\s+`, ''),
  regle(String.raw`\bcalcul[ée]e?\b`, ''),
  regle(String.raw`\bactuellement\s+`, ''),
  regle(String.raw`\bconcern[ée]e?s?\b`, ''),
  regle(String.raw`\bofficielle?\b`, ''),
  regle(String.raw`\bconstat[ée]e?s?\b`, ''),
  regle(String.raw`\benregistr[ée]e?s?\b`, ''),
  regle(String.raw`\s{2,}`, ' '),
];

/** The rules applied in order to a text. */
export function reecrireLibelle(texte: string): string {
  return REGLES_REECRITURE.reduce((courant, [motif, remplacement]) => courant.replace(motif, remplacement), texte);
}
