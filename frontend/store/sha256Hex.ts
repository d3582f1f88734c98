/**
 * SHA-256 as 64 lower-case hex digits. The platform's WebCrypto does the work; pages opened
 * from a collaborator's phone over plain http have no `crypto.subtle`, and there the audited
 * pure-JS implementation stands in (same digest, byte for byte).
 */
import { sha256 as sha256Js } from '@noble/hashes/sha2.js';
import { bytesToHex } from '@noble/hashes/utils.js';

const encodeur = new TextEncoder();

export async function sha256Hex(texte: string): Promise<string> {
  const octets = encodeur.encode(texte);
  const subtle = globalThis.crypto?.subtle;
  if (subtle) {
    return bytesToHex(new Uint8Array(await subtle.digest('SHA-256', octets)));
  }
  return bytesToHex(sha256Js(octets));
}
