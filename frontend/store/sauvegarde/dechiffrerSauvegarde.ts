import { ITERATIONS_SAUVEGARDE } from './EnveloppeSauvegarde';
import { deriverCleSauvegarde, subtleSauvegarde } from './deriverCleSauvegarde';

/** Far above what any backup uses, far below what would freeze the page. */
const ITERATIONS_MAX = 10_000_000;

const estObjet = (valeur: unknown): valeur is Record<string, unknown> =>
  typeof valeur === 'object' && valeur !== null && !Array.isArray(valeur);

/** A list of byte values as bytes; throws on anything else, so a damaged envelope fails early. */
function octets(valeur: unknown, nom: string, longueurMin: number): Uint8Array<ArrayBuffer> {
  // Already bytes: the file reader read the list straight into them.
  if (valeur instanceof Uint8Array && valeur.buffer instanceof ArrayBuffer) {
    if (valeur.length < longueurMin) throw new Error(`Sauvegarde invalide : ${nom}.`);
    return valeur as Uint8Array<ArrayBuffer>;
  }
  if (!Array.isArray(valeur) || valeur.length < longueurMin) throw new Error(`Sauvegarde invalide : ${nom}.`);
  const resultat = new Uint8Array(valeur.length);
  valeur.forEach((octet: unknown, i) => {
    if (typeof octet !== 'number' || !Number.isInteger(octet) || octet < 0 || octet > 255) {
      throw new Error(`Sauvegarde invalide : ${nom}.`);
    }
    resultat[i] = octet;
  });
  return resultat;
}

/**
 * The backup content of a parsed backup file. Fails when the passphrase is wrong or any byte of
 * the envelope was altered (the GCM tag does not match), or when the envelope is malformed.
 * `version`, `algorithme` and `kdf` are not checked: every file so far uses the same ones.
 */
export async function dechiffrerSauvegarde(enveloppe: unknown, phrase: string): Promise<unknown> {
  if (!estObjet(enveloppe)) throw new Error('Sauvegarde invalide.');
  const iterationsLues = enveloppe['iterations'];
  const iterations = iterationsLues === undefined || iterationsLues === 0 ? ITERATIONS_SAUVEGARDE : Number(iterationsLues);
  // A forged count in the billions would keep the page busy for hours before failing.
  if (!Number.isInteger(iterations) || iterations < 1 || iterations > ITERATIONS_MAX) {
    throw new Error('Sauvegarde invalide : iterations.');
  }
  const sel = octets(enveloppe['sel'], 'sel', 1);
  const iv = octets(enveloppe['iv'], 'iv', 1);
  const donnees = octets(enveloppe['donnees'], 'donnees', 16);
  const cle = await deriverCleSauvegarde(phrase, sel, iterations);
  const clair = await subtleSauvegarde().decrypt({ name: 'AES-GCM', iv, tagLength: 128 }, cle, donnees);
  return JSON.parse(new TextDecoder('utf-8', { fatal: true }).decode(clair)) as unknown;
}
