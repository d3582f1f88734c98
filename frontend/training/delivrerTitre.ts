/**
 * Issues a certificate or the diploma: renders its PDF and saves it through the file saver,
 * without opening it. A rendering failure comes back as a message like a saving failure does.
 */
import { chargerMoteurPdf } from '../documents/pdf/chargerMoteurPdf';
import type { DefinitionPdf } from '../documents/pdf/definitionPdf';
import { rendrePdf } from '../documents/pdf/rendrePdf';
import { enregistrerFichier } from '../documents/output/enregistrerFichier';
import { texteErreur } from '../host/pontBureau';
import { porteeGlobale, type Portee } from '../host/porteeGlobale';
import { definitionTitre } from './definitionTitre';
import { nomFichierTitre, type DemandeTitre } from './demandeTitre';

export interface ResultatTitre {
  ok: boolean;
  chemin: string;
  message: string;
  definition?: DefinitionPdf;
}

export async function delivrerTitre(demande: DemandeTitre, portee: Portee = porteeGlobale()): Promise<ResultatTitre> {
  let definition: DefinitionPdf | undefined;
  let base64: string;
  try {
    const { famille } = await chargerMoteurPdf();
    definition = definitionTitre(demande, famille);
    base64 = await rendrePdf(definition);
  } catch (erreur) {
    return { ok: false, chemin: '', message: `Échec de génération du titre PDF : ${texteErreur(erreur)}`, definition };
  }
  const resultat = await enregistrerFichier(nomFichierTitre(demande), 'application/pdf', base64, false, portee);
  return { ...resultat, definition };
}
