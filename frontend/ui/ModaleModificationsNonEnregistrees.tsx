import { Modale } from './Modale';

/**
 * The two places that guard unsaved changes speak differently: the shell holds a navigation
 * (stay or leave), the workspace closes a form (stay, abandon, or save first).
 */
const TEXTES = {
  navigation: {
    libelle: 'Quitter le formulaire en cours',
    testId: 'modal-protection-nav',
    texte:
      'Un formulaire en cours comporte des modifications non enregistrées. Voulez-vous rester sur ce formulaire ou quitter sans enregistrer ?',
    quitter: 'Quitter sans enregistrer',
    testIdQuitter: 'btn-quitter-sans-enregistrer',
  },
  formulaire: {
    libelle: 'Modifications non enregistrées',
    testId: 'modal-protection-saisie',
    texte:
      'Vous avez commencé à renseigner ce formulaire. Souhaitez-vous enregistrer avant de quitter ou abandonner vos modifications ?',
    quitter: 'Abandonner',
    testIdQuitter: 'btn-abandonner-saisie',
  },
} as const;

export type ContexteModifications = keyof typeof TEXTES;

/** Asked when the user leaves a form with unsaved changes; "Enregistrer" only when `onEnregistrer` is given. */
export function ModaleModificationsNonEnregistrees({
  contexte,
  onContinuer,
  onQuitter,
  onEnregistrer,
}: {
  contexte: ContexteModifications;
  onContinuer: () => void;
  onQuitter: () => void;
  onEnregistrer?: () => void;
}) {
  const textes = TEXTES[contexte];
  return (
    <Modale
      libelle={textes.libelle}
      titre="Modifications non enregistrées"
      testId={textes.testId}
      actions={
        <>
          <button type="button" className="vontar-btn" data-testid="btn-continuer-saisie" onClick={onContinuer}>
            Continuer la saisie
          </button>
          <button
            type="button"
            className="vontar-btn vontar-btn-destructif"
            data-testid={textes.testIdQuitter}
            onClick={onQuitter}
          >
            {textes.quitter}
          </button>
          {onEnregistrer ? (
            <button
              type="button"
              className="vontar-btn vontar-btn-primaire"
              data-testid="btn-enregistrer-quitter"
              onClick={onEnregistrer}
            >
              Enregistrer
            </button>
          ) : null}
        </>
      }
    >
      <p>{textes.texte}</p>
    </Modale>
  );
}
