import type { DefinitionChamp, DefinitionModule } from '../../model/types';
import { TOUS } from './listeVisible';

/** Search, status filter and the "+" that starts a new record. */
export function BarreListe({
  config,
  statut,
  recherche,
  filtreStatut,
  peutEcrire,
  onRechercher,
  onFiltrer,
  onAjouter,
}: {
  config: DefinitionModule;
  statut: DefinitionChamp | undefined;
  recherche: string;
  filtreStatut: string;
  peutEcrire: boolean;
  onRechercher: (texte: string) => void;
  onFiltrer: (statut: string) => void;
  onAjouter: () => void;
}) {
  return (
    <div className="vontar-barre-liste">
      <input
        type="search"
        className="vontar-input vontar-recherche"
        data-testid={`recherche-${config.id}`}
        aria-label={`Rechercher dans ${config.nom}`}
        placeholder="Rechercher…"
        value={recherche}
        onChange={(e) => onRechercher(e.target.value)}
      />
      {statut?.options && statut.options.length > 0 ? (
        <select
          className="vontar-input vontar-filtre"
          data-testid={`filtre-${config.id}`}
          aria-label="Filtrer par statut"
          value={filtreStatut}
          onChange={(e) => onFiltrer(e.target.value)}
        >
          <option value={TOUS}>Tous</option>
          {statut.options.map((option) => (
            <option key={option} value={option}>
              {option}
            </option>
          ))}
        </select>
      ) : null}
      {peutEcrire ? (
        <button
          type="button"
          className="vontar-btn vontar-btn-primaire vontar-btn-add"
          data-testid={`ajouter-${config.id}`}
          aria-label={`Ajouter ${config.objetCentral}`}
          title={`Ajouter ${config.objetCentral}`}
          onClick={onAjouter}
        >
          +
        </button>
      ) : null}
    </div>
  );
}
