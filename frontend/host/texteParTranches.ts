/**
 * A long text that a worker sends back as UTF-8 bytes, made a string again on the page a few
 * megabytes at a time with a return to the event loop between: a string of tens of megabytes
 * copied to the page in one message was one task of a tenth of a second and more, while its
 * bytes are handed over without a copy.
 */
const TRANCHE = 4 * 1024 * 1024;

const ceder = () => new Promise<void>((resoudre) => setTimeout(resoudre, 0));

export function octetsDeTexte(texte: string): Uint8Array<ArrayBuffer> {
  return new TextEncoder().encode(texte);
}

export async function texteParTranches(octets: Uint8Array): Promise<string> {
  const decodeur = new TextDecoder();
  const morceaux: string[] = [];
  for (let debut = 0; debut < octets.length; debut += TRANCHE) {
    if (debut > 0) await ceder();
    // A character cut between two slices is completed by the next one.
    morceaux.push(decodeur.decode(octets.subarray(debut, debut + TRANCHE), { stream: true }));
  }
  morceaux.push(decodeur.decode());
  return morceaux.join('');
}
