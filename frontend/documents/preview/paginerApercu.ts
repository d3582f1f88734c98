/**
 * Pagination of the on-screen A4 sheets. The preview cuts the body rows into fixed pages (16 rows
 * in portrait, 10 in landscape) instead of measuring them: the sheets are proportional pictures of
 * the document, and a fixed count keeps the page indicator stable while the zoom changes.
 */
import type { Orientation } from '../identity/lireOrientation';

export const LIGNES_PAR_PAGE: Readonly<Record<Orientation, number>> = Object.freeze({ portrait: 16, landscape: 10 });

export interface PageApercu {
  /** Position in the whole document of the page's first row, so cell alignments stay per record. */
  debut: number;
  lignes: string[][];
}

/** Consecutive pages of rows; an empty table still gives one (empty) page. */
export function paginerApercu(lignes: readonly string[][], orientation: Orientation): PageApercu[] {
  const parPage = LIGNES_PAR_PAGE[orientation];
  const pages: PageApercu[] = [];
  for (let debut = 0; debut < lignes.length; debut += parPage) {
    pages.push({ debut, lignes: lignes.slice(debut, debut + parPage) });
  }
  return pages.length > 0 ? pages : [{ debut: 0, lignes: [] }];
}

/** Native page images, when there are any, are the real PDF and decide the count. */
export function nombrePagesApercu(pagesHtml: number, pagesNatives: number): number {
  return pagesNatives > 0 ? pagesNatives : Math.max(1, pagesHtml);
}
