import { useRef, useState, type ChangeEvent } from 'react';
import type { DefinitionModule, Valeurs } from '../../model/types';
import { enregistrerFiche } from '../../store/enregistrerFiche';
import { enregistrerLot } from '../../store/enregistrerLot';
import { ATTENTE_LISTE_ENTIERE } from '../module/ListePartielle';
import { exporterCsv, type MessageCsv } from './exporterCsv';
import { importerCsv, messageProgressionCsv } from './importerCsv';

export interface ProprietesBoutonsCsv {
  config: DefinitionModule;
  /** The workspace's visible list, in its displayed order: what the export writes. */
  visibles: readonly Valeurs[];
  /** Only the list's first screen is known yet: an export would leave the rest out. */
  listePartielle?: boolean;
  peutEcrire: boolean;
  /** The author of the imported records. */
  utilisateur: string;
  modeFormation: boolean;
  /** Shows a result or the import's progress in the workspace's message card. */
  onMessage: (message: MessageCsv) => void;
  /** After an import wrote records: reload the list and tell the shell the data changed. */
  onImporte: () => Promise<void> | void;
  /** Called as a tool starts, so that the phone's tools panel closes. */
  onOutil?: () => void;
  /** Writes one imported record elsewhere than the local store (a collaborator's device); false when refused. */
  ecrire?: (fiche: Valeurs) => Promise<boolean>;
}

/**
 * "Importer CSV" (only for roles that write) and "CSV", as the tools row and the phone's tools
 * panel place them. The import button stays disabled while an import runs, so that a second
 * press cannot start the same lines again.
 */
export function BoutonsCsv(p: ProprietesBoutonsCsv) {
  const champFichier = useRef<HTMLInputElement>(null);
  const [importEnCours, setImportEnCours] = useState(false);
  const { config } = p;

  const importer = async (evenement: ChangeEvent<HTMLInputElement>) => {
    const fichier = evenement.target.files?.[0];
    // Emptied at once, so that choosing the same file again starts a new import.
    evenement.target.value = '';
    if (!fichier || importEnCours) return;
    setImportEnCours(true);
    try {
      const resultat = await importerCsv(config, fichier, {
        peutEcrire: p.peutEcrire,
        ecrire:
          p.ecrire ?? (async (fiche) => Boolean(await enregistrerFiche(config.table, fiche, p.utilisateur, p.modeFormation))),
        // A collaborator's lines leave one mutation each, in order; the owner's go in batches.
        ecrireLot: p.ecrire
          ? undefined
          : async (fiches) => (await enregistrerLot(config.table, fiches, p.utilisateur, p.modeFormation)).length,
        onProgression: (faites, total) => p.onMessage({ texte: messageProgressionCsv(faites, total), genre: 'info' }),
      });
      if (resultat.ecrites > 0 || resultat.genre === 'succes') await p.onImporte();
      p.onMessage({ texte: resultat.texte, genre: resultat.genre });
    } finally {
      setImportEnCours(false);
    }
  };

  const exporter = async () => {
    p.onOutil?.();
    const message = await exporterCsv(config, p.visibles);
    if (message) p.onMessage(message);
  };

  return (
    <>
      {p.peutEcrire ? (
        <>
          <button
            type="button"
            className="vontar-btn"
            data-testid={`csv-import-${config.id}`}
            disabled={importEnCours}
            onClick={() => {
              p.onOutil?.();
              champFichier.current?.click();
            }}
          >
            Importer CSV
          </button>
          <input
            ref={champFichier}
            type="file"
            accept=".csv,text/csv"
            hidden
            data-testid={`csv-fichier-${config.id}`}
            onChange={(evenement) => void importer(evenement)}
          />
        </>
      ) : null}
      <button
        type="button"
        className="vontar-btn"
        data-testid={`csv-export-${config.id}`}
        disabled={p.visibles.length === 0 || p.listePartielle === true}
        title={p.listePartielle ? ATTENTE_LISTE_ENTIERE : undefined}
        onClick={() => void exporter()}
      >
        CSV
      </button>
    </>
  );
}
