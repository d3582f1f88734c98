import type { DefinitionModule, Valeurs } from '../../model/types';
import { cleAffichageModule } from './cleAffichage';

/** The sheet of one row's actions on phones; a tap outside it closes it. */
export function MenuActionsLigne({
  config,
  fiche,
  peutEcrire,
  peutSupprimer,
  onFermer,
  onOuvrir,
  onModifier,
  onSupprimer,
  onApercu,
  onImprimer,
}: {
  config: DefinitionModule;
  fiche: Valeurs;
  peutEcrire: boolean;
  peutSupprimer: boolean;
  onFermer: () => void;
  onOuvrir: () => void;
  onModifier: () => void;
  onSupprimer: () => void;
  onApercu: () => void;
  onImprimer: () => void;
}) {
  const cle = cleAffichageModule(fiche, config);
  return (
    <div className="vontar-feuille-fond" onClick={onFermer}>
      <div
        className="vontar-feuille"
        role="dialog"
        aria-modal="true"
        aria-label={`Actions — ${cle}`}
        data-testid={`menu-actions-ligne-${config.id}`}
        onClick={(evenement) => evenement.stopPropagation()}
      >
        <div className="vontar-feuille-barre">
          <button
            type="button"
            className="vontar-btn vontar-btn-discret"
            data-testid="btn-retour-actions-ligne"
            onClick={onFermer}
          >
            Retour
          </button>
          <strong className="vontar-feuille-titre">{cle}</strong>
          <button
            type="button"
            className="vontar-btn vontar-btn-discret"
            data-testid="btn-fermer-actions-ligne"
            onClick={onFermer}
          >
            Fermer
          </button>
        </div>
        <div className="vontar-feuille-entrees">
          <button type="button" className="vontar-btn" data-testid={`action-ouvrir-${config.id}`} onClick={onOuvrir}>
            Ouvrir la fiche détaillée
          </button>
          {peutEcrire ? (
            <button type="button" className="vontar-btn" data-testid={`modifier-ligne-${config.id}`} onClick={onModifier}>
              Modifier l'enregistrement
            </button>
          ) : null}
          <button type="button" className="vontar-btn" data-testid={`action-pdf-ligne-${config.id}`} onClick={onApercu}>
            Consulter / PDF A4 interne
          </button>
          <button type="button" className="vontar-btn" data-testid={`action-imprimer-ligne-${config.id}`} onClick={onImprimer}>
            Imprimer A4
          </button>
          {peutSupprimer ? (
            <button
              type="button"
              className="vontar-btn vontar-btn-destructif"
              data-testid={`action-supprimer-${config.id}`}
              onClick={onSupprimer}
            >
              Supprimer
            </button>
          ) : null}
        </div>
      </div>
    </div>
  );
}
