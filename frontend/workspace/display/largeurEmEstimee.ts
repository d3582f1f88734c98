/**
 * Width estimate of a label in em, used to decide whether a field may take half a
 * phone line. Per character: 0.92 wide (M W @ # %), 0.68 upper case (A-Z and the French
 * accented capitals), 0.78 (m w), 0.32 narrow, 0.42 semi-narrow, else 0.56. The upper-case
 * test comes before the narrow one, so I counts 0.68. Rounded to two decimals.
 */

const TRES_LARGES = new Set(['M', 'W', '@', '#', '%']);
const MAJUSCULES_ACCENTUEES = new Set([...'ÀÂÄÇÉÈÊËÎÏÔÖÙÛÜ']);
const LARGES = new Set(['m', 'w']);
const ETROITS = new Set([..."ilI1!.,;:'’|()[] "]);
const MI_ETROITS = new Set([...'frtj-/']);

function largeurCaractere(c: string): number {
  if (TRES_LARGES.has(c)) return 0.92;
  if ((c >= 'A' && c <= 'Z') || MAJUSCULES_ACCENTUEES.has(c)) return 0.68;
  if (LARGES.has(c)) return 0.78;
  if (ETROITS.has(c)) return 0.32;
  if (MI_ETROITS.has(c)) return 0.42;
  return 0.56;
}

export function largeurEmEstimee(texte: string): number {
  let somme = 0;
  for (const c of texte) somme += largeurCaractere(c);
  return Math.round(somme * 100) / 100;
}
