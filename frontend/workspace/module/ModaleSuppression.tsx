import { Modale } from '../../shell/ui/Modale';

/** Asks before records go; the journal keeps the deletion, but the records cannot come back. */
export function ModaleSuppression({
  libelle,
  enCours,
  onAnnuler,
  onConfirmer,
}: {
  libelle: string;
  enCours: boolean;
  onAnnuler: () => void;
  onConfirmer: () => void;
}) {
  return (
    <Modale
      libelle="Confirmer la suppression"
      titre="Confirmer la suppression"
      testId="modal-suppression"
      actions={
        <>
          <button type="button" className="vontar-btn" data-testid="annuler-suppression" onClick={onAnnuler}>
            Annuler
          </button>
          <button
            type="button"
            className="vontar-btn vontar-btn-destructif"
            data-testid="confirmer-suppression"
            disabled={enCours}
            onClick={onConfirmer}
          >
            Confirmer la suppression
          </button>
        </>
      }
    >
      <p>
        Voulez-vous supprimer définitivement <strong>{libelle}</strong> ? Cette opération est enregistrée dans le journal
        d'audit SHA-256.
      </p>
    </Modale>
  );
}

/** The workspace's own guard of a form with unsaved changes. */
export function ModaleProtectionSaisie({
  onContinuer,
  onAbandonner,
  onEnregistrer,
}: {
  onContinuer: () => void;
  onAbandonner: () => void;
  onEnregistrer: () => void;
}) {
  return (
    <Modale
      libelle="Modifications non enregistrées"
      titre="Modifications non enregistrées"
      testId="modal-protection-saisie"
      actions={
        <>
          <button type="button" className="vontar-btn" data-testid="btn-continuer-saisie" onClick={onContinuer}>
            Continuer la saisie
          </button>
          <button type="button" className="vontar-btn vontar-btn-destructif" data-testid="btn-abandonner-saisie" onClick={onAbandonner}>
            Abandonner
          </button>
          <button type="button" className="vontar-btn vontar-btn-primaire" data-testid="btn-enregistrer-quitter" onClick={onEnregistrer}>
            Enregistrer
          </button>
        </>
      }
    >
      <p>
        Vous avez commencé à renseigner ce formulaire. Souhaitez-vous enregistrer avant de quitter ou abandonner vos
        modifications ?
      </p>
    </Modale>
  );
}
