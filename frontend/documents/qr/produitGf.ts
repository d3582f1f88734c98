/**
 * Arithmetic in GF(256) built on the primitive polynomial x^8 + x^4 + x^3 + x^2 + 1 (0x11D), the
 * field of QR Code error correction. Addition is XOR; multiplication goes through logarithms.
 */

const POLYNOME_PRIMITIF = 0x11d;

/**
 * α^i for i from 0 to 254, then the same 255 values again, so that the sum of two logarithms
 * (at most 508) indexes the table without a reduction modulo 255.
 */
export const EXPONENTS: Uint8Array = new Uint8Array(512);

/** log_α(x) for x from 1 to 255; entry 0 is meaningless and never read by the product. */
export const LOGARITHMES: Uint8Array = new Uint8Array(256);

let valeur = 1;
for (let i = 0; i < 255; i++) {
  EXPONENTS[i] = valeur;
  LOGARITHMES[valeur] = i;
  valeur <<= 1;
  if (valeur & 0x100) valeur ^= POLYNOME_PRIMITIF;
}
for (let i = 255; i < 512; i++) EXPONENTS[i] = EXPONENTS[i - 255]!;

export function produitGf(a: number, b: number): number {
  if (a === 0 || b === 0) return 0;
  return EXPONENTS[LOGARITHMES[a]! + LOGARITHMES[b]!]!;
}
