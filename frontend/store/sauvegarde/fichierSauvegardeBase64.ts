/**
 * An export from start to end but the saving: every record read, encrypted under the passphrase,
 * written as the backup file's text and encoded in base64 for the file saver. It runs in the
 * backup worker, or on the page where workers cannot start.
 */
import { octetsEnBase64 } from '../../host/octetsEnBase64';
import { chiffrerSauvegardeOctets } from './chiffrerSauvegarde';
import { contenuSauvegarde } from './contenuSauvegarde';
import { octetsFichierSauvegarde } from './fichierSauvegarde';

export async function fichierSauvegardeBase64(structure: unknown, phrase: string, iterations?: number): Promise<string> {
  const enveloppe = await chiffrerSauvegardeOctets(await contenuSauvegarde(structure), phrase, iterations);
  return octetsEnBase64(octetsFichierSauvegarde(enveloppe));
}
