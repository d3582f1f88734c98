import type { ReactNode } from 'react';
import { SelecteurOrientation } from '../../documents/identity/SelecteurOrientation';
import type { Orientation } from '../../documents/identity/lireOrientation';
import type { DefinitionModule } from '../../model/types';
import { ATTENTE_LISTE_ENTIERE } from './ListePartielle';

/**
 * The list's document tools: a row on wide screens, a drop-down panel behind "Outils" below
 * 640 px. Every tool but the orientation selector closes the panel (the handlers do it).
 */
export function BarreOutils({
  config,
  outilsCsv,
  ouvert,
  orientationListe,
  compteAlignement,
  modeAlignement,
  listeVide,
  listePartielle = false,
  onBasculer,
  onOrientation,
  onAlignement,
  onApercu,
  onFicheVierge,
  onPlanTables,
}: {
  config: DefinitionModule;
  /** "Importer CSV" and "CSV", first in the row and in the panel. */
  outilsCsv?: ReactNode;
  ouvert: boolean;
  orientationListe: Orientation;
  compteAlignement: number;
  modeAlignement: boolean;
  listeVide: boolean;
  /** Only the list's first screen is known yet: a preview would leave the rest out. */
  listePartielle?: boolean;
  onBasculer: () => void;
  onOrientation: (orientation: Orientation) => void;
  onAlignement: () => void;
  onApercu: () => void;
  onFicheVierge: () => void;
  /** The guests module's way to the table plan. */
  onPlanTables?: () => void;
}) {
  return (
    <div className={`vontar-outils${ouvert ? ' vontar-outils-ouverts' : ''}`}>
      <button
        type="button"
        className="vontar-btn vontar-outils-bouton"
        data-testid="btn-outils-mobile"
        aria-expanded={ouvert}
        onClick={onBasculer}
      >
        {ouvert ? 'Outils ▴' : 'Outils ▾'}
      </button>
      <div className="vontar-outils-liste" data-testid={`outils-${config.id}`}>
        {outilsCsv}
        <SelecteurOrientation
          prefixeTestId={`orientation-liste-${config.id}`}
          type="liste"
          valeur={orientationListe}
          onChange={onOrientation}
          compact
        />
        <button
          type="button"
          className={modeAlignement ? 'vontar-btn vontar-btn-primaire' : 'vontar-btn'}
          data-testid={`alignement-cellules-${config.id}`}
          aria-pressed={modeAlignement}
          title="Ajuster l'alignement horizontal, vertical et les marges de chaque cellule du tableau"
          onClick={onAlignement}
        >
          {compteAlignement > 0 ? `Alignement (${compteAlignement})` : 'Alignement'}
        </button>
        <button
          type="button"
          className="vontar-btn"
          data-testid={`apercu-${config.id}`}
          disabled={listeVide || listePartielle}
          title={listePartielle ? ATTENTE_LISTE_ENTIERE : undefined}
          onClick={onApercu}
        >
          Aperçu
        </button>
        <button type="button" className="vontar-btn" data-testid={`fiche-vierge-${config.id}`} onClick={onFicheVierge}>
          Fiche vierge
        </button>
        {onPlanTables ? (
          <button type="button" className="vontar-btn" data-testid={`plan-tables-${config.id}`} onClick={onPlanTables}>
            Plan de tables
          </button>
        ) : null}
      </div>
    </div>
  );
}
