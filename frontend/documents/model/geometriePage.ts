/**
 * A4 page geometry per orientation, shared by the builders (how many columns and fields fit),
 * the PDF renderer (points) and the print page (millimetres). A4 is 595.28 × 841.89 points.
 */
import type { Orientation } from '../identity/lireOrientation';

export interface GeometriePage {
  /** Width between the PDF margins, in points. */
  largeurUtilePt: number;
  /** PDF margin on every side but the bottom (42), in points. */
  margePt: number;
  /** Print page margin, in millimetres. */
  margeCssMm: number;
  /** Most columns of a statement. */
  maxColonnes: number;
  /** Most fields of a blank entry sheet. */
  maxChampsVierge: number;
  /** Default PDF font size, in points. */
  taillePolicePt: number;
}

export const GEOMETRIE_PAGE: Readonly<Record<Orientation, Readonly<GeometriePage>>> = Object.freeze({
  portrait: Object.freeze({
    largeurUtilePt: 539,
    margePt: 28,
    margeCssMm: 12,
    maxColonnes: 6,
    maxChampsVierge: 5,
    taillePolicePt: 9,
  }),
  landscape: Object.freeze({
    largeurUtilePt: 786,
    margePt: 28,
    margeCssMm: 10,
    maxColonnes: 9,
    maxChampsVierge: 8,
    taillePolicePt: 8.5,
  }),
});
