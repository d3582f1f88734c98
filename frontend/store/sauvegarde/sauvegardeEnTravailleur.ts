/**
 * The backup's export and restore, done in the backup worker when it runs and on the page
 * otherwise (an old web view without module workers). A failure of the work itself (a short
 * passphrase, a wrong one, a damaged file) is thrown with its message either way.
 */
import { travailleur } from '../../host/travailleur';
import { texteParTranches } from '../../host/texteParTranches';
import { fichierSauvegardeBase64 } from './fichierSauvegardeBase64';
import type { DemandeSauvegarde, ReponseSauvegarde } from './messagesTravailleurSauvegarde';
import { restaurerFichierSauvegarde } from './restaurerFichierSauvegarde';
import type { ResultatRestauration } from './restaurerSauvegarde';

const travailleurSauvegarde = travailleur<DemandeSauvegarde, ReponseSauvegarde>(
  () => new Worker(new URL('./travailleurSauvegarde.ts', import.meta.url), { type: 'module' }),
);

async function demander(demande: DemandeSauvegarde): Promise<ReponseSauvegarde | null> {
  const issue = await travailleurSauvegarde.appeler(demande);
  if (!issue) return null;
  if (!issue.ok) throw new Error(issue.message);
  return issue.resultat;
}

/** The backup file in base64, as the file saver takes it. */
export async function exporterSauvegardeEnTravailleur(structure: unknown, phrase: string, iterations?: number): Promise<string> {
  const reponse = await demander({ genre: 'exporter', structure, phrase, ...(iterations === undefined ? {} : { iterations }) });
  if (reponse?.genre === 'exporter') return texteParTranches(reponse.base64);
  return fichierSauvegardeBase64(structure, phrase, iterations);
}

export async function restaurerSauvegardeEnTravailleur(
  fichier: string | Blob,
  phrase: string,
  utilisateur: string,
): Promise<ResultatRestauration> {
  const reponse = await demander({ genre: 'restaurer', fichier, phrase, utilisateur });
  if (reponse?.genre === 'restaurer') return reponse.resultat;
  return restaurerFichierSauvegarde(fichier, phrase, utilisateur);
}
