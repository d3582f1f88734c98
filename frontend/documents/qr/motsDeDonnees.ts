/**
 * From text to data codewords: the UTF-8 bytes, the version that holds them, and the byte-mode
 * bit stream (mode 0100, 8-bit count, the bytes, terminator, pad bytes 236 and 17).
 */
import { CAPACITE_MAX_OCTETS, PLUS_GRANDE_VERSION, versionPour, type VersionQr } from './versionPour';

export interface DonneesQr {
  version: VersionQr;
  /** The bytes the code carries. */
  octets: Uint8Array;
  /** True when the text did not fit and only its beginning is carried. */
  tronque: boolean;
}

const encodeur = new TextEncoder();

/**
 * Chooses the version for the text. A text beyond the largest version keeps its first 192 bytes,
 * backed off to the last whole character so the code never carries a broken UTF-8 sequence.
 */
export function preparerDonnees(texte: string): DonneesQr {
  const octets = encodeur.encode(texte);
  const version = versionPour(octets.length);
  if (version) return { version, octets, tronque: false };
  let fin = CAPACITE_MAX_OCTETS;
  // A byte 10xxxxxx continues a character, so the cut must come before the character it belongs to.
  while (fin > 0 && ((octets[fin] ?? 0) & 0xc0) === 0x80) fin--;
  return { version: PLUS_GRANDE_VERSION, octets: octets.slice(0, fin), tronque: true };
}

class EcrivainBits {
  readonly mots: Uint8Array;
  longueur = 0;

  constructor(capaciteMots: number) {
    this.mots = new Uint8Array(capaciteMots);
  }

  /** Appends the `nombre` low bits of `valeur`, most significant first. */
  ecrire(valeur: number, nombre: number): void {
    for (let i = nombre - 1; i >= 0; i--) {
      if ((valeur >>> i) & 1) this.mots[this.longueur >>> 3]! |= 0x80 >>> (this.longueur & 7);
      this.longueur++;
    }
  }
}

const MODE_OCTETS = 0b0100;
const PREMIER_BOURRAGE = 236;
const SECOND_BOURRAGE = 17;

/**
 * The data codewords of the version. REQUIRES: the bytes fit the version (at most its data
 * codewords minus 2).
 */
export function motsDeDonnees(octets: Uint8Array, version: VersionQr): Uint8Array {
  const flux = new EcrivainBits(version.motsDonnees);
  const capaciteBits = version.motsDonnees * 8;
  flux.ecrire(MODE_OCTETS, 4);
  flux.ecrire(octets.length, 8);
  for (const octet of octets) flux.ecrire(octet, 8);
  // The terminator may be shortened, or left out, when the stream is already full.
  flux.ecrire(0, Math.min(4, capaciteBits - flux.longueur));
  flux.ecrire(0, (8 - (flux.longueur & 7)) & 7);
  for (let i = 0; flux.longueur < capaciteBits; i++) flux.ecrire(i % 2 === 0 ? PREMIER_BOURRAGE : SECOND_BOURRAGE, 8);
  return flux.mots;
}
