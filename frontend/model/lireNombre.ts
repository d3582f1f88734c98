/**
 * Reading a stored value as a number for formulas and indicators: records may hold numbers,
 * texts (CSV cells, other devices) or nothing, and an empty or non-numeric value counts as 0
 * so that one odd record never turns a whole total into NaN.
 */

export function lireNombre(valeur: unknown): number {
  if (typeof valeur === 'number') return Number.isFinite(valeur) ? valeur : 0;
  if (typeof valeur !== 'string') return 0;
  const texte = valeur.trim();
  if (texte === '') return 0;
  const nombre = Number(texte);
  return Number.isFinite(nombre) ? nombre : 0;
}
