import { useLayoutEffect, useRef } from 'react';
import { APPLICATION } from '../../model/application';
import { ajusterTitre, retirerAjustementTitre } from '../layout/ajusterTitre';
import { Icone } from '../../ui/Icone';
import type { ContexteCadre } from './ContexteCadre';

/** The application logo, the brand logo (desktop widths) and the title: the whole minimal header. */
function Marque({ minimal, telephone }: { minimal: boolean; telephone: boolean }) {
  const titre = useRef<HTMLHeadingElement>(null);
  useLayoutEffect(() => {
    const element = titre.current;
    if (!element) return;
    if (!telephone) {
      retirerAjustementTitre(element);
      return;
    }
    // Both orientations of a phone are phone layouts: fit again on every resize.
    let cadre = requestAnimationFrame(() => ajusterTitre(element, 10, 16.5));
    const ajuster = () => {
      cancelAnimationFrame(cadre);
      cadre = requestAnimationFrame(() => ajusterTitre(element, 10, 16.5));
    };
    window.addEventListener('resize', ajuster);
    window.addEventListener('orientationchange', ajuster);
    return () => {
      cancelAnimationFrame(cadre);
      window.removeEventListener('resize', ajuster);
      window.removeEventListener('orientationchange', ajuster);
    };
  }, [telephone]);
  return (
    <div className="vontar-marque">
      <img src="./favicon.svg" alt={`Logo DOD ${APPLICATION.titre}`} data-testid="logo-app-dod" className="vontar-logo-app" />
      <span className="vontar-logo-marque">
        <img src="./medias/logos/vontar-logo.svg" alt={minimal ? 'Logo VONTAR' : 'Logo officiel VONTAR'} />
      </span>
      <h1 ref={titre} className="vontar-titre-app" data-testid="titre-app-header">
        {APPLICATION.titre}
      </h1>
    </div>
  );
}

export function EnTeteMinimal({ telephone }: { telephone: boolean }) {
  return (
    <header className="vontar-entete vontar-entete-minimal">
      <Marque minimal telephone={telephone} />
    </header>
  );
}

export function EnTete({ c, telephone }: { c: ContexteCadre; telephone: boolean }) {
  const { navigation, compte } = c;
  const identifiant = compte?.identifiant ?? '';
  return (
    <header className="vontar-entete">
      <div className="vontar-entete-gauche">
        {navigation.ecran !== 'accueil' ? (
          <button
            type="button"
            className="vontar-btn vontar-btn-discret vontar-btn-icone vontar-seul-tablette"
            aria-label="Retour"
            data-testid="btn-retour-header"
            onClick={c.reculer}
          >
            <Icone nom="chevron-gauche" />
          </button>
        ) : null}
        <button
          type="button"
          className="vontar-btn vontar-btn-discret vontar-sous-bureau vontar-bouton-modules"
          data-testid="bouton-menu-mobile"
          aria-label="Menu principal"
          aria-expanded={navigation.tiroirModules}
          onClick={c.basculerTiroirModules}
        >
          <Icone nom="menu" />
          <span className="vontar-des-tablette">Modules</span>
        </button>
        <button
          type="button"
          className="vontar-btn vontar-btn-discret vontar-seul-bureau"
          onClick={c.basculerBarreLaterale}
          data-testid="bouton-plier-menu"
        >
          {c.barreLateralePliee ? 'Afficher menu' : 'Masquer menu'}
        </button>
        <Marque minimal={false} telephone={telephone} />
      </div>
      <div className="vontar-entete-droite">
        <button
          type="button"
          className="vontar-btn vontar-btn-discret vontar-btn-icone vontar-des-tablette"
          data-testid="bouton-theme"
          aria-label="Changer de thème"
          onClick={c.basculerTheme}
        >
          <Icone nom={c.theme === 'clair' ? 'mode-sombre' : 'mode-clair'} />
        </button>
        {c.permissions.peutGererParametres && !c.modeCollaborateur ? (
          <button
            type="button"
            className="vontar-btn vontar-btn-discret vontar-btn-icone vontar-des-tablette"
            data-testid="bouton-parametres"
            aria-label="Paramètres"
            onClick={() => c.aller({ genre: 'ecran', ecran: 'parametres' })}
          >
            <Icone nom="parametres" />
          </button>
        ) : null}
        <button
          type="button"
          className="vontar-btn vontar-btn-discret vontar-btn-icone"
          data-testid="bouton-verrouiller"
          aria-label={c.modeCollaborateur ? 'Déconnecter la session Wi-Fi' : 'Verrouiller la session'}
          title={c.modeCollaborateur ? `Déconnexion (${identifiant})` : `Verrouiller (${identifiant})`}
          onClick={c.verrouiller}
        >
          <Icone nom="cadenas" />
        </button>
      </div>
    </header>
  );
}
