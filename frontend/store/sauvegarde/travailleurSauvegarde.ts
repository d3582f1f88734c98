/**
 * The backup worker. A backup of a big wedding is a 60 MB file: reading every record, the JSON,
 * the encryption and the file's text took seconds of the page's own thread, and the window froze
 * meanwhile. Here they run beside the page; a restore also writes the stores from here, through
 * the same database, so the page only learns the result (its records in memory follow the
 * stores' new revisions).
 */
import { servirTravailleur } from '../../host/travailleur';
import { octetsDeTexte } from '../../host/texteParTranches';
import { fichierSauvegardeBase64 } from './fichierSauvegardeBase64';
import type { DemandeSauvegarde, ReponseSauvegarde } from './messagesTravailleurSauvegarde';
import { restaurerFichierSauvegarde } from './restaurerFichierSauvegarde';

servirTravailleur<DemandeSauvegarde, ReponseSauvegarde>(
  async (demande) => {
    if (demande.genre === 'exporter') {
      const base64 = octetsDeTexte(await fichierSauvegardeBase64(demande.structure, demande.phrase, demande.iterations));
      return { resultat: { genre: 'exporter', base64 }, transferer: [base64.buffer] };
    }
    const resultat = await restaurerFichierSauvegarde(demande.fichier, demande.phrase, demande.utilisateur);
    return { resultat: { genre: 'restaurer', resultat } };
  },
  () => typeof indexedDB !== 'undefined' && globalThis.crypto?.subtle !== undefined,
);
