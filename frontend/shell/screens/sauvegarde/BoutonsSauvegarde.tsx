import { useCallback, useRef, useState, type ChangeEvent } from 'react';
import { Icone } from '../../../ui/Icone';
import type { GenreMessage } from '../../../ui/CarteMessage';
import type { ResultatRestauration } from '../../../store/sauvegarde/restaurerSauvegarde';
import { ModaleSauvegarde, type ModeSauvegarde } from './ModaleSauvegarde';
import {
  exporterSauvegarde,
  MESSAGE_ECHEC_SAUVEGARDE,
  MESSAGE_RESTAURATION_IMPOSSIBLE,
  messageRestauration,
  restaurerDepuisFichier,
} from './operationsSauvegarde';

// The chosen file itself: the backup worker reads its 60 MB of text, not the page.
type Dialogue = { mode: 'exporter' } | { mode: 'restaurer'; fichier: Blob };

/** "Exporter sauvegarde" and "Restaurer sauvegarde" with their passphrase dialog. */
export function BoutonsSauvegarde({
  structure,
  utilisateur,
  onMessage,
  onRestauree,
}: {
  structure: unknown;
  utilisateur: string;
  onMessage: (texte: string, genre?: GenreMessage) => void;
  onRestauree: (resultat: ResultatRestauration) => Promise<void>;
}) {
  const [dialogue, setDialogue] = useState<Dialogue | null>(null);
  const fichier = useRef<HTMLInputElement>(null);
  const fermer = useCallback(() => setDialogue(null), []);

  const choisirFichier = (evenement: ChangeEvent<HTMLInputElement>) => {
    const choisi = evenement.target.files?.[0];
    // Reset so that choosing the same file again still fires a change.
    evenement.target.value = '';
    if (!choisi) return;
    setDialogue({ mode: 'restaurer', fichier: choisi });
  };

  const valider = async (mode: ModeSauvegarde, phrase: string) => {
    if (mode === 'exporter') {
      let resultat: { ok: boolean; message: string };
      try {
        resultat = await exporterSauvegarde(structure, phrase);
      } catch (e) {
        throw new Error(e instanceof Error && e.message ? e.message : MESSAGE_ECHEC_SAUVEGARDE);
      }
      setDialogue(null);
      onMessage(resultat.message, resultat.ok ? 'succes' : 'erreur');
      return;
    }
    if (dialogue?.mode !== 'restaurer') return;
    let resultat: ResultatRestauration;
    try {
      resultat = await restaurerDepuisFichier(dialogue.fichier, phrase, utilisateur);
    } catch {
      throw new Error(MESSAGE_RESTAURATION_IMPOSSIBLE);
    }
    await onRestauree(resultat);
    setDialogue(null);
    onMessage(messageRestauration(resultat), 'succes');
  };

  return (
    <>
      <button
        type="button"
        className="vontar-btn vontar-btn-primaire"
        data-testid="btn-exporter-sauvegarde"
        onClick={() => setDialogue({ mode: 'exporter' })}
      >
        <Icone nom="exporter" taille={18} />
        Exporter sauvegarde AES-256-GCM
      </button>
      <label className="vontar-btn" data-testid="btn-restaurer-sauvegarde">
        <Icone nom="importer" taille={18} />
        Restaurer sauvegarde
        <input
          ref={fichier}
          type="file"
          accept="application/json,.json"
          hidden
          data-testid="fichier-sauvegarde"
          onChange={choisirFichier}
        />
      </label>
      {dialogue ? (
        <ModaleSauvegarde mode={dialogue.mode} onValider={(phrase) => valider(dialogue.mode, phrase)} onFermer={fermer} />
      ) : null}
    </>
  );
}
