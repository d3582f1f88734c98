/**
 * Bytes, or a text as its UTF-8 bytes, in base64, which is what the file saver takes. A backup of
 * a big wedding is tens of megabytes: the encoding writes the base64 characters straight into one
 * buffer, with no string built per byte or per slice of bytes.
 */
const ALPHABET = new TextEncoder().encode('ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/');
const EGAL = 0x3d;
/** Characters decoded to a string at a time: far below the engine's longest argument list. */
const TRANCHE = 0x100000;

export function octetsEnBase64(octets: Uint8Array): string {
  const sortie = new Uint8Array(Math.ceil(octets.length / 3) * 4);
  let j = 0;
  const entiers = octets.length - (octets.length % 3);
  for (let i = 0; i < entiers; i += 3) {
    const n = (octets[i]! << 16) | (octets[i + 1]! << 8) | octets[i + 2]!;
    sortie[j++] = ALPHABET[n >>> 18]!;
    sortie[j++] = ALPHABET[(n >>> 12) & 63]!;
    sortie[j++] = ALPHABET[(n >>> 6) & 63]!;
    sortie[j++] = ALPHABET[n & 63]!;
  }
  const reste = octets.length - entiers;
  if (reste > 0) {
    const n = (octets[entiers]! << 16) | (reste === 2 ? octets[entiers + 1]! << 8 : 0);
    sortie[j++] = ALPHABET[n >>> 18]!;
    sortie[j++] = ALPHABET[(n >>> 12) & 63]!;
    sortie[j++] = reste === 2 ? ALPHABET[(n >>> 6) & 63]! : EGAL;
    sortie[j++] = EGAL;
  }
  const decodeur = new TextDecoder('latin1');
  const morceaux: string[] = [];
  for (let debut = 0; debut < sortie.length; debut += TRANCHE)
    morceaux.push(decodeur.decode(sortie.subarray(debut, debut + TRANCHE)));
  return morceaux.join('');
}

export function texteEnBase64(texte: string): string {
  return octetsEnBase64(new TextEncoder().encode(texte));
}
