/**
 * The file saver of every document, export and backup. On the desktop host the file goes into
 * the user's documents, in the application's own folder; on Android the host saves it; in any
 * other browser (a collaborator's phone) it is downloaded under its name.
 */
import { APPLICATION } from '../../model/application';
import { pluginAndroid } from '../../host/pluginAndroid';
import { pontBureau, texteErreur } from '../../host/pontBureau';
import { porteeGlobale, type Portee } from '../../host/porteeGlobale';

export interface ResultatEnregistrement {
  ok: boolean;
  chemin: string;
  message: string;
}

/** Delay before the download's object URL is released; the browser reads it after the click. */
const DELAI_LIBERATION_MS = 1500;

/** The folder name: the title without accents nor any character a folder name may trip on. */
export function nomDossierApplication(titre: string = APPLICATION.titre): string {
  const nom = titre
    .normalize('NFD')
    .replace(/\p{M}/gu, '')
    .replace(/[^\p{L}\p{N} _-]/gu, '')
    .trim();
  return nom || 'VONTAR';
}

/** The bytes of a base64 text; throws on a character that is not base64. */
export function octetsBase64(base64: string): Uint8Array<ArrayBuffer> {
  const binaire = atob(base64);
  const octets = new Uint8Array(binaire.length);
  for (let i = 0; i < binaire.length; i += 1) octets[i] = binaire.charCodeAt(i);
  return octets;
}

function telecharger(nomFichier: string, typeMime: string, base64: string, portee: Portee): ResultatEnregistrement {
  try {
    const document = portee['document'] as Document;
    const urls = portee['URL'] as typeof URL;
    const adresse = urls.createObjectURL(new Blob([octetsBase64(base64)], { type: typeMime }));
    const lien = document.createElement('a');
    lien.href = adresse;
    lien.download = nomFichier;
    lien.style.display = 'none';
    document.body.appendChild(lien);
    lien.click();
    lien.remove();
    setTimeout(() => urls.revokeObjectURL(adresse), DELAI_LIBERATION_MS);
    return { ok: true, chemin: nomFichier, message: `Fichier « ${nomFichier} » téléchargé.` };
  } catch (erreur) {
    return { ok: false, chemin: '', message: `Échec du téléchargement : ${texteErreur(erreur)}` };
  }
}

export async function enregistrerFichier(
  nomFichier: string,
  typeMime: string,
  base64: string,
  ouvrirApres = false,
  portee: Portee = porteeGlobale(),
): Promise<ResultatEnregistrement> {
  const dossier = nomDossierApplication();

  const pont = pontBureau(portee);
  if (pont) {
    try {
      const valeur = await pont.invoke('enregistrer_fichier_local', {
        dossierApp: dossier,
        nomFichier,
        contenuBase64: base64,
        ouvrirApres,
      });
      const chemin = valeur === null || valeur === undefined ? '' : String(valeur);
      return { ok: true, chemin, message: `Fichier enregistré dans : ${chemin}` };
    } catch (erreur) {
      return { ok: false, chemin: '', message: `Échec d'enregistrement Windows : ${texteErreur(erreur)}` };
    }
  }

  const android = pluginAndroid(portee);
  if (android?.saveFile) {
    try {
      const reponse = await android.saveFile({
        filename: nomFichier,
        mimeType: typeMime,
        base64,
        folder: dossier,
        openAfter: ouvrirApres,
      });
      const chemin = typeof reponse?.path === 'string' ? reponse.path : '';
      return { ok: true, chemin, message: `Fichier enregistré dans : ${chemin}` };
    } catch (erreur) {
      return { ok: false, chemin: '', message: `Échec d'enregistrement Android : ${texteErreur(erreur)}` };
    }
  }

  return telecharger(nomFichier, typeMime, base64, portee);
}
