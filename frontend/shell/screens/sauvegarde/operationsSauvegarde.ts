/**
 * The two actions of the backup dialog, apart from the dialog: make the encrypted file and hand
 * it to the file saver, or read a chosen file and put its content back.
 */
import { APPLICATION } from '../../../model/application';
import type { ResultatRestauration } from '../../../store/sauvegarde/restaurerSauvegarde';
import {
  exporterSauvegardeEnTravailleur,
  restaurerSauvegardeEnTravailleur,
} from '../../../store/sauvegarde/sauvegardeEnTravailleur';
import { enregistrerFichier, type ResultatEnregistrement } from '../../../documents/output/enregistrerFichier';

export const MESSAGE_ECHEC_SAUVEGARDE = 'Échec de la sauvegarde.';
export const MESSAGE_RESTAURATION_IMPOSSIBLE = 'Phrase secrète incorrecte ou fichier de sauvegarde invalide.';

export function nomFichierSauvegarde(maintenant = Date.now()): string {
  return `${APPLICATION.prefixe.toLowerCase()}-sauvegarde-${maintenant}.vontar.json`;
}

type Enregistreur = (nom: string, type: string, base64: string, ouvrirApres?: boolean) => Promise<ResultatEnregistrement>;

/** The settings message of an export; throws when the file could not be made. */
export async function exporterSauvegarde(
  structure: unknown,
  phrase: string,
  enregistrer: Enregistreur = enregistrerFichier,
  iterations?: number,
): Promise<{ ok: boolean; message: string }> {
  const fichier = await exporterSauvegardeEnTravailleur(structure, phrase, iterations);
  const resultat = await enregistrer(nomFichierSauvegarde(), 'application/json', fichier, false);
  return {
    ok: resultat.ok,
    message: resultat.ok ? `Sauvegarde chiffrée AES-256-GCM créée. ${resultat.message}` : resultat.message,
  };
}

/** Any failure (not JSON, wrong passphrase, damaged file, refused content, failed write) throws. */
export async function restaurerDepuisFichier(
  fichier: string | Blob,
  phrase: string,
  utilisateur: string,
): Promise<ResultatRestauration> {
  return restaurerSauvegardeEnTravailleur(fichier, phrase, utilisateur);
}

export function messageRestauration({ tablesRestaurees, lignesRestaurees, lignesIgnorees }: ResultatRestauration): string {
  const message = `Sauvegarde restaurée : ${tablesRestaurees} module(s), ${lignesRestaurees} fiche(s).`;
  return lignesIgnorees
    ? `${message} ${lignesIgnorees} fiche(s) mal formée(s) ignorée(s) : le fichier a peut-être été modifié.`
    : message;
}
