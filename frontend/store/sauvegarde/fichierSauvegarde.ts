/**
 * The backup file's text, written and read at disk speed. The file is the envelope as
 * `JSON.stringify(enveloppe, null, 2)` writes it, one byte value per line: for a big wedding,
 * tens of millions of lines. Going through an array of numbers and the general JSON writer and
 * reader took seconds and held the bytes several times over; here the byte lists are written
 * straight from the encrypted bytes and read straight back into bytes. The text is the same,
 * byte for byte, as the general writer's; a file this reader does not recognise (written by
 * hand, or by another JSON writer) goes through the general reader.
 */
import type { EnveloppeSauvegarde } from './EnveloppeSauvegarde';

/** The envelope with its byte lists as bytes. */
export type EnveloppeOctets = Omit<EnveloppeSauvegarde, 'sel' | 'iv' | 'donnees'> & {
  sel: Uint8Array;
  iv: Uint8Array;
  donnees: Uint8Array;
};

const encodeur = new TextEncoder();
const LISTES = ['sel', 'iv', 'donnees'] as const;
const marque = (nom: string) => `\u0000${nom}\u0000`;

/** "    <value>,\n" for every byte value: one list line, indented inside the envelope. */
const LIGNES = Array.from({ length: 256 }, (_, valeur) => encodeur.encode(`    ${valeur},\n`));

/** `[\n    1,\n    2\n  ]`, the general writer's form of a list of numbers at this depth. */
function ecrireListe(octets: Uint8Array, sortie: Uint8Array, position: number): number {
  if (octets.length === 0) {
    sortie.set(encodeur.encode('[]'), position);
    return position + 2;
  }
  sortie.set(encodeur.encode('[\n'), position);
  position += 2;
  for (const octet of octets) {
    const ligne = LIGNES[octet]!;
    sortie.set(ligne, position);
    position += ligne.length;
  }
  // The last value takes no comma.
  position -= 2;
  sortie.set(encodeur.encode('\n  ]'), position);
  return position + 4;
}

function longueurListe(octets: Uint8Array): number {
  if (octets.length === 0) return 2;
  let longueur = 2 + 4 - 2;
  for (const octet of octets) longueur += LIGNES[octet]!.length;
  return longueur;
}

/** The bytes of the backup file (ASCII text). */
export function octetsFichierSauvegarde(enveloppe: EnveloppeOctets): Uint8Array {
  const gabarit = JSON.stringify({ ...enveloppe, sel: marque('sel'), iv: marque('iv'), donnees: marque('donnees') }, null, 2);
  // The template around the three lists, split where each list goes.
  const morceaux: Uint8Array[] = [];
  const listes: Uint8Array[] = [];
  let reste = gabarit;
  for (const nom of LISTES) {
    const place = JSON.stringify(marque(nom));
    const indice = reste.indexOf(place);
    morceaux.push(encodeur.encode(reste.slice(0, indice)));
    listes.push(enveloppe[nom]);
    reste = reste.slice(indice + place.length);
  }
  morceaux.push(encodeur.encode(reste));

  const total = morceaux.reduce((somme, m) => somme + m.length, 0) + listes.reduce((somme, l) => somme + longueurListe(l), 0);
  const sortie = new Uint8Array(total);
  let position = 0;
  morceaux.forEach((morceau, i) => {
    sortie.set(morceau, position);
    position += morceau.length;
    if (i < listes.length) position = ecrireListe(listes[i]!, sortie, position);
  });
  return sortie;
}

/**
 * The parsed file, with `donnees` already as bytes when the list is plain (numbers from 0 to
 * 255, commas and white space); otherwise, or for any other shape, what the general reader
 * gives, which the decryption checks as before.
 */
export function lireFichierSauvegarde(texte: string): unknown {
  const liste = listeDonnees(texte);
  if (liste) {
    const autour = JSON.parse(texte.slice(0, liste.debut) + '[]' + texte.slice(liste.fin)) as unknown;
    // The list read must be the envelope's own `donnees`, not a look-alike elsewhere in the text.
    if (typeof autour === 'object' && autour !== null && !Array.isArray(autour)) {
      const valeur = (autour as Record<string, unknown>)['donnees'];
      if (Array.isArray(valeur) && valeur.length === 0) return { ...autour, donnees: liste.octets };
    }
  }
  return JSON.parse(texte) as unknown;
}

const estBlanc = (code: number) => code === 0x20 || code === 0x0a || code === 0x0d || code === 0x09;

/** The `donnees` list read as bytes, with where it starts and ends; null when it is not plain. */
function listeDonnees(texte: string): { debut: number; fin: number; octets: Uint8Array } | null {
  const cle = texte.indexOf('"donnees"');
  if (cle < 0) return null;
  let i = cle + '"donnees"'.length;
  while (i < texte.length && estBlanc(texte.charCodeAt(i))) i++;
  if (texte[i] !== ':') return null;
  i++;
  while (i < texte.length && estBlanc(texte.charCodeAt(i))) i++;
  if (texte[i] !== '[') return null;
  const debut = i;
  // Each value takes at least two characters (a digit and a comma or the closing bracket).
  const octets = new Uint8Array(Math.ceil((texte.length - debut) / 2));
  let nombre = 0;
  let valeur = -1;
  let attendValeur = true;
  for (i = debut + 1; i < texte.length; i++) {
    const code = texte.charCodeAt(i);
    if (code >= 0x30 && code <= 0x39) {
      // No leading zeros, as JSON has none, and nothing above 255.
      if (!attendValeur || valeur === 0) return null;
      valeur = valeur < 0 ? code - 0x30 : valeur * 10 + code - 0x30;
      if (valeur > 255) return null;
    } else if (estBlanc(code)) {
      if (valeur >= 0) attendValeur = false;
    } else if (code === 0x2c || code === 0x5d) {
      if (valeur < 0) {
        // Only an empty list may close without a value.
        if (code === 0x5d && nombre === 0) return { debut, fin: i + 1, octets: octets.subarray(0, 0) };
        return null;
      }
      octets[nombre++] = valeur;
      valeur = -1;
      attendValeur = true;
      if (code === 0x5d) return { debut, fin: i + 1, octets: octets.slice(0, nombre) };
    } else {
      return null;
    }
  }
  return null;
}
