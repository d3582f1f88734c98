/** What kind of device a collaborator signs in from, as the owner's device table names it. */
const REGLES: readonly [RegExp, string][] = [
  [/android/i, 'Téléphone / Tablette Android'],
  [/iphone|ipad|ios/i, 'iPhone / iPad'],
  [/windows/i, 'Ordinateur Windows'],
  [/mac/i, 'Ordinateur Mac'],
];

export function libelleAppareil(userAgent: string): string {
  return REGLES.find(([motif]) => motif.test(userAgent))?.[1] ?? 'Navigateur collaborateur';
}
