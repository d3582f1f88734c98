import { Component, type ReactNode } from 'react';
import { ErreurChargement } from './ErreurChargement';

/**
 * Shows a failed load plainly, with a retry, where the piece would have been. Any other error
 * is thrown on to the barriers above: this one knows nothing about a screen that fails to draw.
 */
export class BarriereChargement extends Component<
  { children: ReactNode; onReessayer: () => void },
  { erreur: unknown; echec: boolean }
> {
  override state = { erreur: null as unknown, echec: false };

  static getDerivedStateFromError(erreur: unknown) {
    return { erreur, echec: true };
  }

  override render() {
    if (!this.state.echec) return this.props.children;
    const erreur = this.state.erreur;
    if (!(erreur instanceof ErreurChargement)) throw erreur;
    return (
      <div className="vontar-porte">
        <div className="vontar-carte" role="alert" data-testid="erreur-chargement">
          <h2>Chargement impossible</h2>
          <p>{erreur.message} Vérifiez la connexion, puis réessayez.</p>
          <button
            type="button"
            className="vontar-btn vontar-btn-primaire"
            data-testid="reessayer-chargement"
            onClick={this.props.onReessayer}
          >
            Réessayer
          </button>
        </div>
      </div>
    );
  }
}
