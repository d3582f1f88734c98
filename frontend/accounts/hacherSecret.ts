/**
 * The secret hash of PINs and passwords: PBKDF2-HMAC-SHA-256 over the UTF-8 bytes of the
 * secret exactly as typed (no trimming, no normalisation), salted with the bytes of the
 * account's hex salt, 600000 rounds, 32 bytes written as 64 lower-case hex digits.
 *
 * The sharing server and collaborators' browsers compute the same hash and compare hex
 * strings, so every input detail above is part of a shared format and must not change.
 * WebCrypto does the work; pages served to collaborators over plain http have no
 * `crypto.subtle`, and there the audited pure-JS PBKDF2 gives the same bytes.
 */
import { pbkdf2Async } from '@noble/hashes/pbkdf2.js';
import { sha256 } from '@noble/hashes/sha2.js';
import { bytesToHex, hexToBytes } from '@noble/hashes/utils.js';

export const ITERATIONS_SECRET = 600000;
const OCTETS_SEL = 16;
const BITS_HASH = 256;

const encodeur = new TextEncoder();

/** A fresh salt: 16 random bytes as 32 lower-case hex digits. */
export function nouveauSel(): string {
  return bytesToHex(globalThis.crypto.getRandomValues(new Uint8Array(OCTETS_SEL)));
}

function octetsDuSel(selHex: string): Uint8Array<ArrayBuffer> {
  // A stored salt that is not hex would otherwise hash against garbage and never match.
  if (!/^(?:[0-9a-fA-F]{2})+$/.test(selHex)) throw new Error('Sel de compte invalide');
  return hexToBytes(selHex);
}

async function pbkdf2WebCrypto(
  subtle: SubtleCrypto,
  secret: Uint8Array<ArrayBuffer>,
  sel: Uint8Array<ArrayBuffer>,
  iterations: number,
): Promise<Uint8Array> {
  const cle = await subtle.importKey('raw', secret, 'PBKDF2', false, ['deriveBits']);
  const bits = await subtle.deriveBits({ name: 'PBKDF2', hash: 'SHA-256', salt: sel, iterations }, cle, BITS_HASH);
  return new Uint8Array(bits);
}

/** The 64-hex-digit hash of `secret` with the salt `selHex`. Rejects on a malformed salt. */
export async function hacherSecret(secret: string, selHex: string, iterations: number = ITERATIONS_SECRET): Promise<string> {
  const sel = octetsDuSel(selHex);
  const octets = encodeur.encode(secret);
  const subtle = globalThis.crypto?.subtle;
  if (subtle) {
    try {
      return bytesToHex(await pbkdf2WebCrypto(subtle, octets, sel, iterations));
    } catch {
      // Some engines refuse edge inputs (an empty secret); the pure-JS PBKDF2 gives the same bytes.
    }
  }
  return bytesToHex(await pbkdf2Async(sha256, octets, sel, { c: iterations, dkLen: BITS_HASH / 8 }));
}

/** Whether `secret` hashes, with the stored salt, to the stored hash. */
export async function verifierSecret(secret: string, selHex: string, hashHex: string): Promise<boolean> {
  return (await hacherSecret(secret, selHex)) === hashHex.toLowerCase();
}
