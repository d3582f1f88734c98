import type { ReactNode } from 'react';
import type { DefinitionModule } from '../../model/types';
import { Icone } from '../../ui/Icone';

/**
 * The module's name, its count line and, at the right, the list's tools or, away from the list,
 * the way back to it on wide screens.
 */
export function EnTeteEspace({
  config,
  ligneCompte,
  sousVue,
  onRetourListe,
  outils,
}: {
  config: DefinitionModule;
  ligneCompte: string;
  sousVue: boolean;
  onRetourListe: () => void;
  outils: ReactNode;
}) {
  return (
    <header className="vontar-espace-entete">
      <div className="vontar-espace-titre">
        <span className="vontar-espace-icone">
          <Icone nom={config.icone} taille={22} />
        </span>
        <div>
          <h2>{config.nom}</h2>
          <p className="vontar-espace-compte" data-testid={`compte-liste-${config.id}`}>
            {ligneCompte}
          </p>
        </div>
      </div>
      {sousVue ? (
        <button type="button" className="vontar-btn vontar-sur-bureau" data-testid="btn-retour-liste" onClick={onRetourListe}>
          <Icone nom="chevron-gauche" taille={18} />
          Retour à la liste
        </button>
      ) : (
        outils
      )}
    </header>
  );
}
