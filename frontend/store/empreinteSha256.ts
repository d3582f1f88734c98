/**
 * SHA-256 as 64 lower-case hex digits, computed synchronously. The journal hashes inside an
 * IndexedDB transaction: awaiting WebCrypto there would let the transaction commit early, so the
 * audited pure-JS implementation does the work (same digest as WebCrypto, byte for byte).
 */
import { sha256 } from '@noble/hashes/sha2.js';
import { bytesToHex } from '@noble/hashes/utils.js';

const encodeur = new TextEncoder();

export function empreinteSha256(texte: string): string {
  return bytesToHex(sha256(encodeur.encode(texte)));
}
