/**
 * Where each piece of a horizontal bar chart goes, in the units of the SVG's viewBox: for every
 * group a label line, then one bar per series, the value written after the bar; vertical grid
 * lines at the scale's steps. Horizontal bars keep long French labels whole on a phone.
 */
import type { DonneesBarres } from './donneesBarres';
import { couperTexte } from './couperTexte';
import { echelle, nombreCompact } from './echelle';

export const LARGEUR_GRAPHIQUE = 640;
const HAUT_LIBELLE = 18;
const HAUT_BARRE = 12;
const ECART_BARRES = 3;
const ECART_GROUPES = 12;
const HAUT_AXE = 18;
/** Room after the longest bar for its written value. */
const MARGE_VALEUR = 150;
const MARGE_GAUCHE = 4;

export interface BarrePlacee {
  x: number;
  y: number;
  largeur: number;
  hauteur: number;
  serie: number;
  valeur: number;
  /** Where the value's text starts. */
  xTexte: number;
}

export interface GroupePlace {
  libelle: string;
  /** The label as drawn, cut to the chart's width. */
  libelleCourt: string;
  yLibelle: number;
  barres: BarrePlacee[];
}

export interface DispositionBarres {
  largeur: number;
  hauteur: number;
  groupes: GroupePlace[];
  graduations: { x: number; libelle: string }[];
  /** Where the grid lines start and end, and where the tick labels sit. */
  yHautGrille: number;
  yBasGrille: number;
}

export function disposerBarres(donnees: DonneesBarres, largeur = LARGEUR_GRAPHIQUE): DispositionBarres {
  const series = Math.max(1, donnees.series.length);
  let plusGrand = 0;
  for (const groupe of donnees.groupes) for (const valeur of groupe.valeurs) if (valeur > plusGrand) plusGrand = valeur;
  const { max, graduations } = echelle(plusGrand);
  const utile = Math.max(40, largeur - MARGE_GAUCHE - MARGE_VALEUR);
  const xDe = (valeur: number) => MARGE_GAUCHE + (Math.max(0, valeur) / max) * utile;

  let y = 0;
  const groupes = donnees.groupes.map((groupe) => {
    const yLibelle = y + 13;
    y += HAUT_LIBELLE;
    const barres = Array.from({ length: series }, (_, s) => {
      const valeur = groupe.valeurs[s] ?? 0;
      const barre: BarrePlacee = {
        x: MARGE_GAUCHE,
        y,
        largeur: xDe(valeur) - MARGE_GAUCHE,
        hauteur: HAUT_BARRE,
        serie: s,
        valeur,
        xTexte: xDe(valeur) + 4,
      };
      y += HAUT_BARRE + ECART_BARRES;
      return barre;
    });
    y += ECART_GROUPES - ECART_BARRES;
    return { libelle: groupe.libelle, libelleCourt: couperTexte(groupe.libelle, largeur - 8), yLibelle, barres };
  });
  const yBasGrille = Math.max(y, 1);
  return {
    largeur,
    hauteur: yBasGrille + HAUT_AXE,
    groupes,
    graduations: graduations.map((valeur) => ({ x: xDe(valeur), libelle: nombreCompact(valeur) })),
    yHautGrille: 0,
    yBasGrille,
  };
}
