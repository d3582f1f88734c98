/**
 * A text as the base64 of its UTF-8 bytes, which is what the file saver takes. Works in slices:
 * a backup of a big wedding is tens of megabytes, far beyond what one `String.fromCharCode`
 * call or one string concatenation per byte could take.
 */
const TRANCHE = 0x8000;

export function texteEnBase64(texte: string): string {
  const octets = new TextEncoder().encode(texte);
  const morceaux: string[] = [];
  for (let debut = 0; debut < octets.length; debut += TRANCHE) {
    morceaux.push(String.fromCharCode(...octets.subarray(debut, debut + TRANCHE)));
  }
  return btoa(morceaux.join(''));
}
