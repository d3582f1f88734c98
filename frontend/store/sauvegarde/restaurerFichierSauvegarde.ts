/**
 * A restore from the chosen file to the written stores: the file's text read and parsed, the
 * envelope decrypted, the content checked and written. It runs in the backup worker, or on the
 * page where workers cannot start. Any failure throws, with the database unchanged.
 */
import { dechiffrerSauvegarde } from './dechiffrerSauvegarde';
import { lireFichierSauvegarde } from './fichierSauvegarde';
import { restaurerSauvegarde, type ResultatRestauration } from './restaurerSauvegarde';

export async function restaurerFichierSauvegarde(
  fichier: string | Blob,
  phrase: string,
  utilisateur: string,
): Promise<ResultatRestauration> {
  const texte = typeof fichier === 'string' ? fichier : await fichier.text();
  return restaurerSauvegarde(await dechiffrerSauvegarde(lireFichierSauvegarde(texte), phrase), utilisateur);
}
