/**
 * The "CSV" tool: the workspace's visible list, in its displayed order, handed to the file saver.
 */
import { enregistrerFichier, type ResultatEnregistrement } from '../../documents/output/enregistrerFichier';
import { texteEnBase64 } from '../../documents/output/texteEnBase64';
import type { DefinitionModule, Valeurs } from '../../model/types';
import type { GenreMessage } from '../../ui/CarteMessage';
import { nomFichierCsv, texteCsv, TYPE_MIME_CSV } from './texteCsv';

export interface MessageCsv {
  texte: string;
  genre: GenreMessage;
}

export type SauveurFichier = (nomFichier: string, typeMime: string, base64: string) => Promise<ResultatEnregistrement>;

/** Null when the list is empty: there is nothing to write and nothing to say. */
export async function exporterCsv(
  config: DefinitionModule,
  visibles: readonly Valeurs[],
  sauver: SauveurFichier = enregistrerFichier,
  maintenant: Date = new Date(),
): Promise<MessageCsv | null> {
  if (visibles.length === 0) return null;
  const resultat = await sauver(nomFichierCsv(config, maintenant), TYPE_MIME_CSV, texteEnBase64(texteCsv(config, visibles)));
  return resultat.ok
    ? { texte: `${visibles.length} ligne(s) CSV exportée(s). ${resultat.message}`, genre: 'succes' }
    : { texte: resultat.message, genre: 'erreur' };
}
