import type { DefinitionModule, Valeurs } from '../../model/types';
import { Icone } from '../../ui/Icone';
import { CarteChargement } from './CarteChargement';
import type { Tri } from './listeVisible';
import { NoteListePartielle } from './ListePartielle';
import type { ListePartielle, ProgressionLecture } from './reduireEspace';
import { TableauFiches, type AlignementTableau } from './TableauFiches';
import { TableauTelephone } from './TableauTelephone';

/**
 * The list's body: loading, empty module, nothing found, or the table for the screen's width
 * (the desktop table on phones too while the alignment editor is on, since it edits that table).
 */
export function ListeFiches({
  config,
  fiches,
  visibles,
  partielle = null,
  chargement,
  progression,
  devise,
  tri,
  selection,
  menuLigne,
  telephone,
  peutEcrire,
  onTrier,
  onBasculerTout,
  onBasculer,
  onOuvrir,
  onModifier,
  onMenu,
  onAjouter,
  onEffacerFiltres,
  alignement,
}: {
  config: DefinitionModule;
  fiches: readonly Valeurs[];
  visibles: readonly Valeurs[];
  /** Only the stored first screen is known yet (see `listePartielle`). */
  partielle?: ListePartielle | null;
  chargement: boolean;
  /** How far a read of the local store has got, when one runs. */
  progression: ProgressionLecture | null;
  devise: string;
  tri: Tri;
  selection: ReadonlySet<string>;
  menuLigne: string | null;
  telephone: boolean;
  peutEcrire: boolean;
  onTrier: (colonne: string) => void;
  onBasculerTout: () => void;
  onBasculer: (id: string) => void;
  onOuvrir: (fiche: Valeurs) => void;
  onModifier: (fiche: Valeurs) => void;
  onMenu: (id: string) => void;
  onAjouter: () => void;
  onEffacerFiltres: () => void;
  alignement: AlignementTableau;
}) {
  if (partielle && !partielle.applicable) {
    return <CarteChargement progression={progression} attente />;
  }
  if (chargement && fiches.length === 0) {
    return <CarteChargement progression={progression} />;
  }
  if (fiches.length === 0) {
    return (
      <div className="vontar-carte vontar-etat-liste" data-testid={`liste-vide-${config.id}`}>
        <p>Aucun élément enregistré dans {config.nom}.</p>
        {peutEcrire ? (
          <button
            type="button"
            className="vontar-btn vontar-btn-primaire"
            data-testid={`creer-premier-${config.id}`}
            onClick={onAjouter}
          >
            <Icone nom="ajouter" taille={18} />
            Créer le premier élément
          </button>
        ) : null}
      </div>
    );
  }
  if (visibles.length === 0) {
    return (
      <div className="vontar-carte vontar-etat-liste" data-testid={`aucun-resultat-${config.id}`}>
        <p>Aucun résultat ne correspond à votre recherche ou à vos filtres.</p>
        <button type="button" className="vontar-btn" data-testid={`effacer-filtres-${config.id}`} onClick={onEffacerFiltres}>
          Effacer les filtres
        </button>
      </div>
    );
  }
  const lignesAVenir = partielle ? Math.max(0, partielle.copie.total - visibles.length) : 0;
  return (
    <div className="vontar-carte vontar-carte-table">
      {partielle ? <NoteListePartielle moduleId={config.id} lectureEnCours={chargement} progression={progression} /> : null}
      {telephone && !alignement.mode ? (
        <TableauTelephone
          config={config}
          visibles={visibles}
          devise={devise}
          tri={tri}
          selection={selection}
          menuOuvert={menuLigne}
          onTrier={onTrier}
          onBasculerTout={onBasculerTout}
          onBasculer={onBasculer}
          onOuvrir={onOuvrir}
          onMenu={onMenu}
          lignesAVenir={lignesAVenir}
        />
      ) : (
        <TableauFiches
          config={config}
          visibles={visibles}
          devise={devise}
          tri={tri}
          selection={selection}
          peutEcrire={peutEcrire}
          onTrier={onTrier}
          onBasculerTout={onBasculerTout}
          onBasculer={onBasculer}
          onOuvrir={onOuvrir}
          onModifier={onModifier}
          alignement={alignement}
          lignesAVenir={lignesAVenir}
        />
      )}
    </div>
  );
}
