import { Modale } from '../../ui/Modale';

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
        Voulez-vous supprimer définitivement <strong>{libelle}</strong> ? Cette opération est enregistrée dans le journal d'audit
        SHA-256.
      </p>
    </Modale>
  );
}
