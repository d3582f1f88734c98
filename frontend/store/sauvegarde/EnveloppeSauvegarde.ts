/**
 * The encrypted backup file: a small JSON envelope around the AES-GCM output, every byte list
 * written as numbers so that the file stays plain JSON text.
 */
export interface EnveloppeSauvegarde {
  version: number;
  algorithme: string;
  kdf: string;
  iterations: number;
  sel: number[];
  iv: number[];
  /** Ciphertext followed by the 16-byte authentication tag. */
  donnees: number[];
}

export const ITERATIONS_SAUVEGARDE = 600000;

/** Passphrases shorter than this are refused before any work. */
export const LONGUEUR_MIN_PHRASE = 6;
