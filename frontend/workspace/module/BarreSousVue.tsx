import type { DefinitionModule } from '../../model/types';
import { Icone } from '../../ui/Icone';
import type { VueModule } from './reduireEspace';

/** The bar above the detail view and the form: back, the view's title, and close or cancel. */
export function BarreSousVue({
  config,
  vue,
  edition,
  onFermer,
}: {
  config: DefinitionModule;
  vue: Exclude<VueModule, 'liste'>;
  edition: boolean;
  onFermer: () => void;
}) {
  const titre =
    vue === 'formulaire' ? `${edition ? 'Modifier' : 'Nouveau'} · ${config.objetCentral}` : `Fiche · ${config.objetCentral}`;
  return (
    <div className="vontar-barre-sous-vue" data-testid="barre-contextuelle-module">
      <button type="button" className="vontar-btn vontar-btn-discret" data-testid="btn-retour-vue-module" onClick={onFermer}>
        <Icone nom="chevron-gauche" taille={18} />
        Retour
      </button>
      {/* On a phone the title can be cut; hovering shows it whole. */}
      <strong title={titre}>{titre}</strong>
      <button type="button" className="vontar-btn vontar-btn-discret" data-testid="btn-fermer-vue-module" onClick={onFermer}>
        {vue === 'formulaire' ? 'Annuler' : 'Fermer'}
      </button>
    </div>
  );
}
