/**
 * Colour class of a status badge (`couleurStatut`): the first group whose word the
 * lower-case status contains. No class ("") leaves the badge on the blue status colour.
 */

export type CouleurStatut = 'vert' | 'orange' | 'rouge' | 'gris' | '';

const GROUPES: readonly (readonly [Exclude<CouleurStatut, ''>, readonly string[]])[] = [
  ['vert', ['pay', 'valid', 'term', 'actif', 'service', 'confirm']],
  ['orange', ['attent', 'cours', 'bas', 'planif', 'garage', 'suivi']],
  ['rouge', ['annul', 'rejet', 'retard', 'suspend']],
  ['gris', ['archiv']],
];

export function couleurStatut(statut: string | null | undefined): CouleurStatut {
  const texte = (statut ?? '').toLowerCase();
  for (const [couleur, mots] of GROUPES) {
    if (mots.some((mot) => texte.includes(mot))) return couleur;
  }
  return '';
}

/** The class list of a status badge: `vontar-badge` and the colour class when there is one. */
export function classeBadgeStatut(statut: string | null | undefined): string {
  const couleur = couleurStatut(statut);
  return couleur ? `vontar-badge ${couleur}` : 'vontar-badge';
}
