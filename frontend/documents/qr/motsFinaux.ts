/**
 * Reed-Solomon error correction over GF(256): the generator polynomial, the EC codewords of a
 * block, and the final codeword sequence with blocks interleaved as readers expect.
 */
import { EXPONENTS, produitGf } from './produitGf';
import type { VersionQr } from './versionPour';

/**
 * The product of (x − α^i) for i from 0 to degre − 1, as its coefficients from the highest degree
 * down; the leading coefficient 1 is included.
 */
export function polynomeGenerateur(degre: number): Uint8Array {
  let poly = Uint8Array.of(1);
  for (let i = 0; i < degre; i++) {
    const racine = EXPONENTS[i]!;
    const suivant = new Uint8Array(poly.length + 1);
    // Multiplying by (x + α^i): shift for x, add the scaled copy for α^i (minus is plus in GF(2^8)).
    for (let j = 0; j < poly.length; j++) {
      suivant[j]! ^= poly[j]!;
      suivant[j + 1]! ^= produitGf(poly[j]!, racine);
    }
    poly = suivant;
  }
  return poly;
}

/** The remainder of donnees·x^e divided by the generator of degree e, highest degree first. */
export function resteReedSolomon(donnees: Uint8Array, generateur: Uint8Array): Uint8Array {
  const degre = generateur.length - 1;
  const reste = new Uint8Array(degre);
  for (const octet of donnees) {
    const facteur = octet ^ reste[0]!;
    reste.copyWithin(0, 1);
    reste[degre - 1] = 0;
    for (let j = 0; j < degre; j++) reste[j]! ^= produitGf(generateur[j + 1]!, facteur);
  }
  return reste;
}

/**
 * Splits the data codewords into the version's equal blocks, adds each block's EC codewords and
 * interleaves: data bytes position by position across the blocks, then EC bytes the same way.
 */
export function motsFinaux(donnees: Uint8Array, version: VersionQr): Uint8Array {
  const tailleBloc = version.motsDonnees / version.blocs;
  const e = version.motsCorrectionParBloc;
  const generateur = polynomeGenerateur(e);
  const blocs: Uint8Array[] = [];
  const corrections: Uint8Array[] = [];
  for (let b = 0; b < version.blocs; b++) {
    const bloc = donnees.subarray(b * tailleBloc, (b + 1) * tailleBloc);
    blocs.push(bloc);
    corrections.push(resteReedSolomon(bloc, generateur));
  }
  const sortie = new Uint8Array(version.motsDonnees + e * version.blocs);
  let n = 0;
  for (let i = 0; i < tailleBloc; i++) for (const bloc of blocs) sortie[n++] = bloc[i]!;
  for (let i = 0; i < e; i++) for (const correction of corrections) sortie[n++] = correction[i]!;
  return sortie;
}
