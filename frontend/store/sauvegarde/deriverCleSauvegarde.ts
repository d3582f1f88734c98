/**
 * The AES-256-GCM key of a backup: PBKDF2-HMAC-SHA-256 over the passphrase exactly as typed
 * (UTF-8, no trimming, no normalisation). Backups are made and restored on the owner's device,
 * whose page is always a secure context, so WebCrypto is there.
 */
export const MESSAGE_CRYPTO_ABSENTE =
  "Le chiffrement des sauvegardes n'est pas disponible dans ce navigateur : utilisez l'application sur l'ordinateur du propriétaire.";

export function subtleSauvegarde(): SubtleCrypto {
  const subtle = globalThis.crypto?.subtle;
  if (!subtle) throw new Error(MESSAGE_CRYPTO_ABSENTE);
  return subtle;
}

export async function deriverCleSauvegarde(phrase: string, sel: Uint8Array<ArrayBuffer>, iterations: number): Promise<CryptoKey> {
  const subtle = subtleSauvegarde();
  const materiau = await subtle.importKey('raw', new TextEncoder().encode(phrase), 'PBKDF2', false, ['deriveKey']);
  return subtle.deriveKey(
    { name: 'PBKDF2', hash: 'SHA-256', salt: sel, iterations },
    materiau,
    { name: 'AES-GCM', length: 256 },
    false,
    ['encrypt', 'decrypt'],
  );
}
