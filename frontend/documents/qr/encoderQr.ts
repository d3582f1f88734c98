/**
 * QR Code of a text (byte mode, level L, versions 1 to 8, mask 0), drawn offline for the join
 * link of the invitation card. A text beyond 192 UTF-8 bytes keeps only its beginning;
 * `matriceQr` says so through `tronque`, for callers that must refuse such a code.
 */
import { motsDeDonnees, preparerDonnees } from './motsDeDonnees';
import { motsFinaux } from './motsFinaux';
import { construireMatrice } from './construireMatrice';
import { dataUrlSvg, imageSvg } from './dataUrlSvg';

export interface MatriceQr {
  version: number;
  /** [row][column], true for a dark module; quiet zone excluded. */
  modules: boolean[][];
  /** How many UTF-8 bytes of the text the code carries. */
  octetsEncodes: number;
  /** True when the text was too long and only its beginning is carried. */
  tronque: boolean;
}

export function matriceQr(texte: string): MatriceQr {
  const { version, octets, tronque } = preparerDonnees(texte);
  const mots = motsFinaux(motsDeDonnees(octets, version), version);
  return { version: version.version, modules: construireMatrice(version, mots), octetsEncodes: octets.length, tronque };
}

/** The code as a "data:image/svg+xml;charset=utf-8," URL, taillePx wide and high. */
export function encoderQr(texte: string, taillePx = 220): string {
  return dataUrlSvg(imageSvg(matriceQr(texte).modules, taillePx));
}
