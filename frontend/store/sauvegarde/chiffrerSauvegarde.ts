import { ITERATIONS_SAUVEGARDE, LONGUEUR_MIN_PHRASE, type EnveloppeSauvegarde } from './EnveloppeSauvegarde';
import { deriverCleSauvegarde, subtleSauvegarde } from './deriverCleSauvegarde';
import type { EnveloppeOctets } from './fichierSauvegarde';

export const MESSAGE_PHRASE_COURTE = 'La phrase secrète doit contenir au moins 6 caractères.';

/** Encrypts the backup content under a fresh salt and IV drawn from the platform's secure generator. */
export async function chiffrerSauvegarde(
  contenu: unknown,
  phrase: string,
  iterations = ITERATIONS_SAUVEGARDE,
): Promise<EnveloppeSauvegarde> {
  const enveloppe = await chiffrerSauvegardeOctets(contenu, phrase, iterations);
  return { ...enveloppe, sel: Array.from(enveloppe.sel), iv: Array.from(enveloppe.iv), donnees: Array.from(enveloppe.donnees) };
}

/** The same envelope with its byte lists as bytes, as the file writer takes them. */
export async function chiffrerSauvegardeOctets(
  contenu: unknown,
  phrase: string,
  iterations = ITERATIONS_SAUVEGARDE,
): Promise<EnveloppeOctets> {
  if (phrase.length < LONGUEUR_MIN_PHRASE) throw new Error(MESSAGE_PHRASE_COURTE);
  const subtle = subtleSauvegarde();
  const sel = crypto.getRandomValues(new Uint8Array(16));
  const iv = crypto.getRandomValues(new Uint8Array(12));
  const cle = await deriverCleSauvegarde(phrase, sel, iterations);
  const clair = new TextEncoder().encode(JSON.stringify(contenu));
  const chiffre = new Uint8Array(await subtle.encrypt({ name: 'AES-GCM', iv, tagLength: 128 }, cle, clair));
  return {
    version: 1,
    algorithme: 'AES-256-GCM',
    kdf: 'PBKDF2-SHA-256',
    iterations,
    sel,
    iv,
    donnees: chiffre,
  };
}
