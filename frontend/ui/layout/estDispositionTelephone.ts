/**
 * Phone layout rule: the window is at most 639 px wide, or the pointer is coarse and
 * the window is at most 500 px high and at most 920 px wide. The size comes from the window,
 * else from the document element, else 1024 by 800. The shell evaluates it; the display
 * preferences use it to pick their storage key and defaults.
 */

/** The parts of a window the rule reads; every one may be missing. */
export interface FenetreDisposition {
  innerWidth?: number;
  innerHeight?: number;
  matchMedia?: (requete: string) => { matches: boolean };
  document?: { documentElement?: { clientWidth?: number; clientHeight?: number } | null };
}

export interface MesureDisposition {
  largeur: number;
  hauteur: number;
  pointeurGrossier: boolean;
}

const LARGEUR_PAR_DEFAUT = 1024;
const HAUTEUR_PAR_DEFAUT = 800;

function dimension(...candidats: (number | undefined)[]): number | undefined {
  return candidats.find((valeur) => typeof valeur === 'number' && Number.isFinite(valeur) && valeur > 0);
}

/** The size and pointer kind of a window, with the fallbacks of the rule. */
export function mesurerFenetre(fenetre?: FenetreDisposition): MesureDisposition {
  const racine = fenetre?.document?.documentElement ?? undefined;
  let pointeurGrossier = false;
  try {
    pointeurGrossier = Boolean(fenetre?.matchMedia?.('(pointer: coarse)').matches);
  } catch {
    pointeurGrossier = false;
  }
  return {
    largeur: dimension(fenetre?.innerWidth, racine?.clientWidth) ?? LARGEUR_PAR_DEFAUT,
    hauteur: dimension(fenetre?.innerHeight, racine?.clientHeight) ?? HAUTEUR_PAR_DEFAUT,
    pointeurGrossier,
  };
}

/** The rule itself, on a measured size. */
export function estMesureTelephone({ largeur, hauteur, pointeurGrossier }: MesureDisposition): boolean {
  if (largeur <= 639) return true;
  return pointeurGrossier && hauteur <= 500 && largeur <= 920;
}

function fenetreCourante(): FenetreDisposition | undefined {
  if (typeof window !== 'undefined') return window;
  if (typeof document !== 'undefined') return { document };
  return undefined;
}

/** Whether the phone layout applies to the given window (by default the page's own). */
export function estDispositionTelephone(fenetre: FenetreDisposition | undefined = fenetreCourante()): boolean {
  return estMesureTelephone(mesurerFenetre(fenetre));
}
