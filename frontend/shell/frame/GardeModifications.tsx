import { Modale } from '../ui/Modale';

/** Asked when the user leaves a form with unsaved changes. */
export function GardeModifications({ onRester, onQuitter }: { onRester: () => void; onQuitter: () => void }) {
  return (
    <Modale
      libelle="Quitter le formulaire en cours"
      titre="Modifications non enregistrées"
      testId="modal-protection-nav"
      actions={
        <>
          <button type="button" className="vontar-btn" data-testid="btn-continuer-saisie" onClick={onRester}>
            Continuer la saisie
          </button>
          <button type="button" className="vontar-btn vontar-btn-destructif" data-testid="btn-quitter-sans-enregistrer" onClick={onQuitter}>
            Quitter sans enregistrer
          </button>
        </>
      }
    >
      <p>
        Un formulaire en cours comporte des modifications non enregistrées. Voulez-vous rester sur ce formulaire ou quitter sans
        enregistrer ?
      </p>
    </Modale>
  );
}
