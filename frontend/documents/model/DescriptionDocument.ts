/**
 * The description of one A4 document: everything the PDF renderer, the print page and the
 * preview panel need, already formatted. Builders turn module records into it; renderers never
 * look at records or module definitions.
 */
import type { Densite, EntreeAlignement, AlignementHorizontal } from '../identity/alignementCellule';
import type { Orientation } from '../identity/lireOrientation';
import type { Structure } from '../identity/Structure';

/** The kinds a document is built as; orientations are remembered per kind. */
export type GenreDocument = 'fiche' | 'liste' | 'vierge';

/** One card of a document drawn as cards (a table of the seating plan): a title line and its rows. */
export interface CarteDocument {
  titre: string;
  /** Written on the title line's right, e.g. "8 / 10 places". */
  resume: string;
  lignes: string[];
  /** Drawn in the warning colour (a table over its capacity). */
  alerte: boolean;
}

export interface DescriptionDocument {
  typeDocument: GenreDocument;
  titre: string;
  reference?: string;
  /** JJ/MM/AAAA */
  dateDocument: string;
  structure: Structure;
  entetes: string[];
  lignes: string[][];
  ligneTotaux?: string[];
  /** Fallback horizontal alignment of every cell of a column. */
  alignements: AlignementHorizontal[];
  alignementsEntetes?: EntreeAlignement[];
  /** Same shape as `lignes`. */
  alignementsCellules?: EntreeAlignement[][];
  /** Percentages such as "34%"; used only with one entry per header. */
  largeursColonnes?: string[];
  densiteTableau?: Densite;
  signable: boolean;
  orientation: Orientation;
  /** When present, the document is these cards, several per row, instead of the table. */
  cartes?: CarteDocument[];
}
