/**
 * Short column label of the compact phone table (`libelleColonneCourt`): the label
 * without bracketed parts, then the first of sixteen rules that holds.
 */

import type { DefinitionChamp } from '../../model/types';

const REGLES: readonly (readonly [RegExp, string])[] = [
  [/^immatriculation/iu, 'Véhicule'],
  [/^num[ée]ro|n°/iu, 'Réf.'],
  [/^cat[ée]gorie/iu, 'Cat.'],
  [/^conducteur/iu, 'Conducteur'],
  [/^statut/iu, 'Statut'],
  [/^date/iu, 'Date'],
  [/^montant\s+r[ée]ellement\s+vers[ée]/iu, 'Versé'],
  [/^montant\s+attendu/iu, 'Attendu'],
  [/^reste\s+[àa]\s+verser|arri[ée]r/iu, 'Arriéré'],
  [/^solde/iu, 'Solde'],
  [/^co[ûu]t\s+total/iu, 'Coût'],
  [/^montant/iu, 'Montant'],
  [/^prix/iu, 'Prix'],
];

const LONGUEUR_ENTIERE_MAX = 13;

export function libelleColonneCourt(champ: Pick<DefinitionChamp, 'cle' | 'libelle'> | string): string {
  const brut = typeof champ === 'string' ? champ : champ.libelle || champ.cle;
  const texte = brut.replace(/\s*\([^)]*\)/gu, '').trim();
  for (const [motif, court] of REGLES) {
    if (motif.test(texte)) return court;
  }
  if (texte.length <= LONGUEUR_ENTIERE_MAX) return texte;
  const premierMot = texte.split(' ')[0] ?? '';
  if (premierMot.length >= 4 && premierMot.length <= LONGUEUR_ENTIERE_MAX) return premierMot;
  return texte.slice(0, 12);
}
