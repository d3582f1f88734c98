/** What the page and the backup worker say to each other. */
import type { ResultatRestauration } from './restaurerSauvegarde';

export type DemandeSauvegarde =
  | { genre: 'exporter'; structure: unknown; phrase: string; iterations?: number }
  | { genre: 'restaurer'; fichier: string | Blob; phrase: string; utilisateur: string };

/** The base64 text as bytes, handed over without a copy. */
export type ReponseSauvegarde =
  { genre: 'exporter'; base64: Uint8Array<ArrayBuffer> } | { genre: 'restaurer'; resultat: ResultatRestauration };
