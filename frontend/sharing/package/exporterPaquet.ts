/** Saving this device's sync package as a file, for a team without a network between devices. */
import { enregistrerFichier } from '../../documents/output/enregistrerFichier';
import { texteEnBase64 } from '../../documents/output/texteEnBase64';
import { porteeGlobale, type Portee } from '../../host/porteeGlobale';
import { texteErreur } from '../../host/pontBureau';
import { APPLICATION } from '../../model/application';
import { construirePaquet } from './construirePaquet';

export const nomFichierPaquet = (ms: number): string => `sync-${APPLICATION.prefixe.toLowerCase()}-${ms}.json`;

/** Resolves with the message to show, success or failure. */
export async function exporterPaquet(portee: Portee = porteeGlobale()): Promise<string> {
  const maintenant = new Date();
  let contenu: string;
  let suppressions: number;
  try {
    const paquet = await construirePaquet(maintenant);
    contenu = JSON.stringify(paquet, null, 2);
    suppressions = paquet.tombstones.length;
  } catch (erreur) {
    return `Le paquet de synchronisation n'a pas pu être préparé : ${texteErreur(erreur)}`;
  }
  const resultat = await enregistrerFichier(
    nomFichierPaquet(maintenant.getTime()),
    'application/json',
    texteEnBase64(contenu),
    false,
    portee,
  );
  return resultat.ok
    ? `Paquet de synchronisation exporté (incluant ${suppressions} suppression(s)). ${resultat.message}`
    : resultat.message;
}
