import { Component, type ReactNode } from 'react';

/**
 * Last line of defence: a screen that throws while drawing shows a way out instead of a blank
 * page. Stored data is untouched by a display error, so reloading is safe.
 */
export class BarriereErreur extends Component<{ children: ReactNode }, { erreur: boolean }> {
  override state = { erreur: false };

  static getDerivedStateFromError(): { erreur: boolean } {
    return { erreur: true };
  }

  override render() {
    if (!this.state.erreur) return this.props.children;
    return (
      <div className="vontar-porte">
        <div className="vontar-carte" role="alert" data-testid="erreur-affichage">
          <h2>Affichage interrompu</h2>
          <p>
            Une erreur inattendue a interrompu l'affichage. Vos données enregistrées sont intactes : rechargez l'application pour
            continuer.
          </p>
          <button type="button" className="vontar-btn vontar-btn-primaire" onClick={() => window.location.reload()}>
            Recharger l'application
          </button>
        </div>
      </div>
    );
  }
}
