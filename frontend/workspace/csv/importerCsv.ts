/**
 * The "Importer CSV" tool: one new record per data line of the chosen file, written in file
 * order. On the owner's device the lines go to the store in batches of a few hundred, one
 * transaction each (every line still its own record, version and journal entry); a collaborator's
 * device sends one mutation per line. The file is cut into lines and cells in the CSV worker;
 * between two batches or short slices of lines the page returns to the event loop, so it keeps
 * painting the progress and answering.
 */
import type { DefinitionModule, Valeurs } from '../../model/types';
import type { MessageCsv } from './exporterCsv';
import { colonnesCsv, ficheCsv } from './ficheCsv';
import { lireCellulesCsv } from './lireCellulesCsv';

export const MESSAGES_IMPORT_CSV = {
  refus: 'Rôle Lecteur : import CSV refusé.',
  vide: 'Le fichier CSV ne contient aucune donnée à importer.',
  illisible: "Impossible de lire ce fichier CSV. Vérifiez l'encodage UTF-8 et les colonnes.",
} as const;

export function messageImportCsv(nombre: number): string {
  return `${nombre} ligne(s) importée(s) depuis le fichier CSV.`;
}

/** An import stopped by a line that could not be written; the lines before it are kept. */
export function messageLigneEchouee(numero: number, ecrites: number): string {
  return `Import CSV interrompu : la ligne de données n° ${numero} n'a pas pu être enregistrée. ${ecrites} ligne(s) importée(s) avant elle.`;
}

export function messageProgressionCsv(faites: number, total: number): string {
  return `Import CSV en cours : ${faites} / ${total} ligne(s)…`;
}

/** Longest stretch of work between two returns to the event loop, well under a long task. */
const TRANCHE_MS = 25;

/** Lines per transaction on the owner's device. */
export const TAILLE_LOT_CSV = 200;

class LigneEchouee extends Error {
  constructor(readonly numero: number) {
    super(`ligne ${numero}`);
  }
}

export interface OptionsImportCsv {
  peutEcrire: boolean;
  /** Writes one new record; false when the write is refused (the line is not counted). */
  ecrire: (fiche: Valeurs) => Promise<boolean>;
  /**
   * Writes a batch of new records at once, all or none; answers how many were written. Without
   * it every line goes through `ecrire`; when a batch fails, its lines go through `ecrire` one by
   * one, so the lines before the failing one are still written.
   */
  ecrireLot?: (fiches: Valeurs[]) => Promise<number>;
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
    const [entete, ...donnees] = await lireCellulesCsv(fichier);
    if (entete === undefined || donnees.length === 0) return { texte: MESSAGES_IMPORT_CSV.vide, genre: 'info', ecrites: 0 };
    const colonnes = colonnesCsv(config, entete);
    const total = donnees.length;
    const fiche = (cellules: string[]) => ficheCsv(config, colonnes, cellules);
    const ecrireLigne = async (indice: number, valeurs: Valeurs) => {
      let ecrite: boolean;
      try {
        ecrite = await o.ecrire(valeurs);
      } catch {
        throw new LigneEchouee(indice + 1);
      }
      if (ecrite) ecrites += 1;
    };
    o.onProgression?.(0, total);

    if (o.ecrireLot) {
      for (let debut = 0; debut < total; debut += TAILLE_LOT_CSV) {
        const lot = donnees.slice(debut, debut + TAILLE_LOT_CSV).map(fiche);
        try {
          ecrites += await o.ecrireLot(lot);
        } catch {
          for (const [k, valeurs] of lot.entries()) await ecrireLigne(debut + k, valeurs);
        }
        const faites = Math.min(total, debut + TAILLE_LOT_CSV);
        if (faites < total) {
          o.onProgression?.(faites, total);
          await ceder();
        }
      }
    } else {
      let debutTranche = horloge();
      for (const [indice, ligne] of donnees.entries()) {
        await ecrireLigne(indice, fiche(ligne));
        const faites = indice + 1;
        if (horloge() - debutTranche >= TRANCHE_MS && faites < total) {
          o.onProgression?.(faites, total);
          await ceder();
          debutTranche = horloge();
        }
      }
    }
    return { texte: messageImportCsv(ecrites), genre: 'succes', ecrites };
  } catch (erreur) {
    if (erreur instanceof LigneEchouee) return { texte: messageLigneEchouee(erreur.numero, ecrites), genre: 'erreur', ecrites };
    return { texte: MESSAGES_IMPORT_CSV.illisible, genre: 'erreur', ecrites };
  }
}
