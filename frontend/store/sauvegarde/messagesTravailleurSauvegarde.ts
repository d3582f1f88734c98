/** What the page and the backup worker say to each other. */
import type { ResultatRestauration } from './restaurerSauvegarde';

export type DemandeSauvegarde =
  | { genre: 'exporter'; structure: unknown; phrase: string; iterations?: number }
  | { genre: 'restaurer'; fichier: string | Blob; phrase: string; utilisateur: string };

export type ReponseSauvegarde = { genre: 'exporter'; base64: string } | { genre: 'restaurer'; resultat: ResultatRestauration };
