/**
 * The figures of a bar chart, before any layout: named series (one bar each per group) and the
 * groups with one value per series. Charts show at most `GROUPES_MAX` groups; the smallest of
 * the others are added up in one last group, so 20,000 records still make a readable chart and
 * a total that stays true.
 */
export interface SerieBarres {
  libelle: string;
  /** A colour class of the theme: `prevu`, `paye`, `reste`, `neutre`. */
  teinte: string;
}

export interface GroupeBarres {
  libelle: string;
  valeurs: number[];
}

export interface DonneesBarres {
  series: SerieBarres[];
  groupes: GroupeBarres[];
  /** Values are amounts (written with the currency), else counts. */
  montants: boolean;
}

export const GROUPES_MAX = 12;

/**
 * Keeps the first `max - 1` groups in the order given and adds the rest up in "Autres (n)",
 * when there are more than `max`.
 */
export function regrouperAutres(groupes: readonly GroupeBarres[], max = GROUPES_MAX): GroupeBarres[] {
  if (groupes.length <= max) return [...groupes];
  const gardes = groupes.slice(0, max - 1);
  const reste = groupes.slice(max - 1);
  const valeurs = reste[0]!.valeurs.map((_, s) => reste.reduce((total, g) => total + (g.valeurs[s] ?? 0), 0));
  return [...gardes, { libelle: `Autres (${reste.length})`, valeurs }];
}
