import { useEffect, useId, useState, type FormEvent } from 'react';
import { Modale } from '../../../ui/Modale';
import { LONGUEUR_MIN_PHRASE } from '../../../store/sauvegarde/EnveloppeSauvegarde';
import { MESSAGE_PHRASE_COURTE } from '../../../store/sauvegarde/chiffrerSauvegarde';
import { EVENEMENT_RETOUR_SAUVEGARDE } from './evenementRetourSauvegarde';
import './ModaleSauvegarde.css';

export type ModeSauvegarde = 'exporter' | 'restaurer';

const TEXTES: Record<ModeSauvegarde, { titre: string; bouton: string; enCours: string }> = {
  exporter: {
    titre: 'Exporter une sauvegarde chiffrée',
    bouton: 'Chiffrer et enregistrer',
    enCours: 'Chiffrement en cours (600 000 itérations de dérivation de clé), veuillez patienter…',
  },
  restaurer: {
    titre: 'Restaurer une sauvegarde chiffrée',
    bouton: 'Déchiffrer et restaurer',
    enCours: 'Déchiffrement et restauration en cours (600 000 itérations de dérivation de clé), veuillez patienter…',
  },
};

/**
 * The passphrase dialog of both backup actions. `onValider` does the work and throws with the
 * text to show when it fails; the dialog stays open then. While it runs the button is disabled
 * and a line says the work is under way: key derivation alone takes a noticeable moment.
 */
export function ModaleSauvegarde({
  mode,
  onValider,
  onFermer,
}: {
  mode: ModeSauvegarde;
  onValider: (phrase: string) => Promise<void>;
  onFermer: () => void;
}) {
  const [phrase, setPhrase] = useState('');
  const [erreur, setErreur] = useState('');
  const [enCours, setEnCours] = useState(false);
  const id = useId();
  const textes = TEXTES[mode];

  useEffect(() => {
    const fermer = () => {
      if (!enCours) onFermer();
    };
    window.addEventListener(EVENEMENT_RETOUR_SAUVEGARDE, fermer);
    return () => window.removeEventListener(EVENEMENT_RETOUR_SAUVEGARDE, fermer);
  }, [enCours, onFermer]);

  const soumettre = async (evenement: FormEvent) => {
    evenement.preventDefault();
    if (enCours) return;
    if (phrase.length < LONGUEUR_MIN_PHRASE) {
      setErreur(MESSAGE_PHRASE_COURTE);
      return;
    }
    setEnCours(true);
    try {
      await onValider(phrase);
    } catch (e) {
      setErreur(e instanceof Error && e.message ? e.message : String(e));
      setEnCours(false);
    }
  };

  return (
    <Modale libelle="Sauvegarde chiffrée AES-256-GCM" titre={textes.titre}>
      <form data-testid="modal-sauvegarde" onSubmit={(e) => void soumettre(e)} noValidate>
        <p>Chiffrement local AES-256-GCM (PBKDF2 600 000 itérations). Conservez soigneusement cette phrase secrète.</p>
        <div className="vontar-champ">
          <label htmlFor={`${id}-phrase`}>Phrase secrète *</label>
          <input
            id={`${id}-phrase`}
            type="password"
            className="vontar-input"
            data-testid="input-phrase-sauvegarde"
            placeholder="6 caractères minimum"
            autoComplete={mode === 'exporter' ? 'new-password' : 'current-password'}
            autoFocus
            value={phrase}
            disabled={enCours}
            aria-invalid={erreur ? true : undefined}
            aria-describedby={`${id}-etat`}
            onChange={(e) => {
              setPhrase(e.target.value);
              setErreur('');
            }}
          />
          <p
            id={`${id}-etat`}
            className={erreur ? 'vontar-sauvegarde-erreur' : 'vontar-aide-champ'}
            data-testid="etat-sauvegarde"
            aria-live="polite"
          >
            {erreur || (enCours ? textes.enCours : '')}
          </p>
        </div>
        <div className="vontar-modal-actions">
          <button type="button" className="vontar-btn" disabled={enCours} onClick={onFermer}>
            Annuler
          </button>
          <button
            type="submit"
            className="vontar-btn vontar-btn-primaire"
            data-testid="confirmer-sauvegarde"
            disabled={enCours}
            aria-busy={enCours}
          >
            {textes.bouton}
          </button>
        </div>
      </form>
    </Modale>
  );
}
