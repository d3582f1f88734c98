/**
 * The QR Code versions 1 to 8 at error correction level L, with the figures of ISO/IEC 18004.
 * Byte mode with an 8-bit count covers them all, and a join link never needs more.
 */

export interface VersionQr {
  version: number;
  /** Modules per side, quiet zone excluded. */
  taille: number;
  motsDonnees: number;
  motsCorrectionParBloc: number;
  blocs: number;
  centresAlignement: readonly number[];
}

export const VERSIONS_QR: readonly VersionQr[] = [
  { version: 1, taille: 21, motsDonnees: 19, motsCorrectionParBloc: 7, blocs: 1, centresAlignement: [] },
  { version: 2, taille: 25, motsDonnees: 34, motsCorrectionParBloc: 10, blocs: 1, centresAlignement: [6, 18] },
  { version: 3, taille: 29, motsDonnees: 55, motsCorrectionParBloc: 15, blocs: 1, centresAlignement: [6, 22] },
  { version: 4, taille: 33, motsDonnees: 80, motsCorrectionParBloc: 20, blocs: 1, centresAlignement: [6, 26] },
  { version: 5, taille: 37, motsDonnees: 108, motsCorrectionParBloc: 26, blocs: 1, centresAlignement: [6, 30] },
  { version: 6, taille: 41, motsDonnees: 136, motsCorrectionParBloc: 18, blocs: 2, centresAlignement: [6, 34] },
  { version: 7, taille: 45, motsDonnees: 156, motsCorrectionParBloc: 20, blocs: 2, centresAlignement: [6, 22, 38] },
  { version: 8, taille: 49, motsDonnees: 194, motsCorrectionParBloc: 24, blocs: 2, centresAlignement: [6, 24, 42] },
];

/** The mode indicator (4 bits) and the byte count (8 bits) take 12 bits, so 2 codewords. */
const ENTETE_OCTETS = 2;

export const PLUS_GRANDE_VERSION: VersionQr = VERSIONS_QR[VERSIONS_QR.length - 1]!;

/** The most bytes one code can carry: 192. */
export const CAPACITE_MAX_OCTETS = PLUS_GRANDE_VERSION.motsDonnees - ENTETE_OCTETS;

export function capaciteOctets(version: VersionQr): number {
  return version.motsDonnees - ENTETE_OCTETS;
}

/** The smallest version that holds this many bytes, or undefined beyond 192. */
export function versionPour(nombreOctets: number): VersionQr | undefined {
  return VERSIONS_QR.find((v) => capaciteOctets(v) >= nombreOctets);
}
