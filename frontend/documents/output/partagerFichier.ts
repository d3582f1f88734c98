/**
 * Sharing a file: the Android share sheet when the host offers it; elsewhere the file is saved,
 * and the user passes it on from where it landed.
 */
import { pluginAndroid } from '../../host/pluginAndroid';
import { texteErreur } from '../../host/pontBureau';
import { porteeGlobale, type Portee } from '../../host/porteeGlobale';
import { enregistrerFichier, nomDossierApplication } from './enregistrerFichier';

export async function partagerFichier(
  nomFichier: string,
  typeMime: string,
  base64: string,
  titre = '',
  portee: Portee = porteeGlobale(),
): Promise<{ ok: boolean; message: string }> {
  const android = pluginAndroid(portee);
  if (android?.shareFile) {
    try {
      await android.shareFile({
        filename: nomFichier,
        mimeType: typeMime,
        base64,
        title: titre || nomFichier,
        folder: nomDossierApplication(),
      });
      return { ok: true, message: 'Fenêtre de partage Android ouverte.' };
    } catch (erreur) {
      return { ok: false, message: `Partage Android impossible : ${texteErreur(erreur)}` };
    }
  }

  const resultat = await enregistrerFichier(nomFichier, typeMime, base64, false, portee);
  if (!resultat.ok) return { ok: false, message: resultat.message };
  return { ok: true, message: `Fichier prêt à partager : ${resultat.chemin || nomFichier}` };
}
