/**
 * Zoom of the preview sheet. In `width` and `page` modes the zoom follows the stage (never
 * enlarging beyond 100 %); in `manual` mode it is the user's own. A fitted value replaces the
 * current zoom only when it moves by more than 0.004: two nearly equal fits (a scroll bar coming
 * and going) would otherwise relayout the stage endlessly.
 */
export type ModeZoom = 'width' | 'page' | 'manual';

export const ZOOM_MIN = 0.2;
export const ZOOM_MAX = 2;
export const PAS_ZOOM = 0.12;
export const SEUIL_ZOOM = 0.004;
/** A very narrow stage still fits the sheet on this many pixels. */
export const ESPACE_MIN = 240;
/** The stage's inner margin around the sheet, both sides together. */
export const MARGE_SCENE = 20;

export interface MesuresZoom {
  mode: ModeZoom;
  zoom: number;
  largeurScene: number;
  hauteurScene: number;
  largeurFeuille: number;
  hauteurFeuille: number;
}

export interface ResultatZoom {
  zoom: number;
  largeurCadre: number;
  hauteurCadre: number;
}

const arrondir = (valeur: number, decimales: number) => {
  const facteur = 10 ** decimales;
  return Math.round(valeur * facteur) / facteur;
};

const borner = (zoom: number) => Math.min(ZOOM_MAX, Math.max(ZOOM_MIN, zoom));

/**
 * The sheet's height as laid out: a native page keeps its image's proportions; an HTML sheet is
 * at least its nominal height and grows with content that does not fit.
 */
export function hauteurFeuille(
  largeurFeuille: number,
  hauteurNominale: number,
  hauteurContenu: number,
  imageNative?: { widthPx: number; heightPx: number },
): number {
  if (imageNative && imageNative.widthPx > 0 && imageNative.heightPx > 0) {
    return Math.round((largeurFeuille * imageNative.heightPx) / imageNative.widthPx);
  }
  return Math.max(hauteurNominale, hauteurContenu);
}

export function calculerZoom(m: MesuresZoom): ResultatZoom {
  const largeurDispo = Math.max(ESPACE_MIN, m.largeurScene - MARGE_SCENE);
  const hauteurDispo = Math.max(ESPACE_MIN, m.hauteurScene - MARGE_SCENE);
  let candidat = m.zoom;
  if (m.mode === 'width') candidat = arrondir(Math.min(1, largeurDispo / m.largeurFeuille), 4);
  if (m.mode === 'page') candidat = arrondir(Math.min(1, largeurDispo / m.largeurFeuille, hauteurDispo / m.hauteurFeuille), 4);
  candidat = borner(candidat);
  const zoom = m.mode !== 'manual' && Math.abs(candidat - m.zoom) > SEUIL_ZOOM ? candidat : m.zoom;
  return { zoom, largeurCadre: Math.ceil(m.largeurFeuille * zoom), hauteurCadre: Math.ceil(m.hauteurFeuille * zoom) };
}

export function zoomArriere(zoom: number): number {
  return arrondir(Math.max(ZOOM_MIN, zoom - PAS_ZOOM), 3);
}

export function zoomAvant(zoom: number): number {
  return arrondir(Math.min(ZOOM_MAX, zoom + PAS_ZOOM), 3);
}
