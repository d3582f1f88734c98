/**
 * The "Importer CSV" tool: one new record per data line of the chosen file, written one after the
 * other in file order. Thousands of lines take seconds, so the writes run in short slices with
 * a return to the event loop between them: the page keeps painting the progress and answering.
 */
import type { DefinitionModule, Valeurs } from '../../model/types';
import type { MessageCsv } from './exporterCsv';
import { colonnesCsv, ficheCsv } from './ficheCsv';
import { decouperLigneCsv, lignesCsv, separateurCsv } from './lignesCsv';

export const MESSAGES_IMPORT_CSV = {
  refus: 'Rôle Lecteur : import CSV refusé.',
  vide: 'Le fichier CSV ne contient aucune donnée à importer.',
  illisible: "Impossible de lire ce fichier CSV. Vérifiez l'encodage UTF-8 et les colonnes.",
} as const;

export function messageImportCsv(nombre: number): string {
  return `${nombre} ligne(s) importée(s) depuis le fichier CSV.`;
}

export function messageProgressionCsv(faites: number, total: number): string {
  return `Import CSV en cours : ${faites} / ${total} ligne(s)…`;
}

/** Longest stretch of work between two returns to the event loop, well under a long task. */
const TRANCHE_MS = 25;

export interface OptionsImportCsv {
  peutEcrire: boolean;
  /** Writes one new record; false when the write is refused (the line is not counted). */
  ecrire: (fiche: Valeurs) => Promise<boolean>;
  onProgression?: (faites: number, total: number) => void;
  ceder?: () => Promise<void>;
  horloge?: () => number;
}

export interface ResultatImportCsv extends MessageCsv {
  /** Records written, also when the import stopped on an error: the list must show them. */
  ecrites: number;
}

const cederParDefaut = () => new Promise<void>((resoudre) => setTimeout(resoudre, 0));

export async function importerCsv(config: DefinitionModule, fichier: Blob, o: OptionsImportCsv): Promise<ResultatImportCsv> {
  if (!o.peutEcrire) return { texte: MESSAGES_IMPORT_CSV.refus, genre: 'erreur', ecrites: 0 };
  const ceder = o.ceder ?? cederParDefaut;
  const horloge = o.horloge ?? (() => performance.now());
  let ecrites = 0;
  try {
    // Read as UTF-8: a byte that is not UTF-8 becomes a replacement character, not an error.
    const lignes = lignesCsv(await fichier.text());
    const [entete, ...donnees] = lignes;
    if (entete === undefined || donnees.length === 0) return { texte: MESSAGES_IMPORT_CSV.vide, genre: 'info', ecrites: 0 };
    const separateur = separateurCsv(entete);
    const colonnes = colonnesCsv(config, decouperLigneCsv(entete, separateur));
    const total = donnees.length;
    let faites = 0;
    let debutTranche = horloge();
    o.onProgression?.(0, total);
    for (const ligne of donnees) {
      const fiche = ficheCsv(config, colonnes, decouperLigneCsv(ligne, separateur));
      if (await o.ecrire(fiche)) ecrites += 1;
      faites += 1;
      if (horloge() - debutTranche >= TRANCHE_MS && faites < total) {
        o.onProgression?.(faites, total);
        await ceder();
        debutTranche = horloge();
      }
    }
    return { texte: messageImportCsv(ecrites), genre: 'succes', ecrites };
  } catch {
    return { texte: MESSAGES_IMPORT_CSV.illisible, genre: 'erreur', ecrites };
  }
}
