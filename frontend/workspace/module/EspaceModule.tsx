import type { Structure } from '../../documents/identity/Structure';
import type { DefinitionModule, Valeurs } from '../../model/types';
import { CarteMessage } from '../../ui/CarteMessage';
import { ModaleModificationsNonEnregistrees } from '../../ui/ModaleModificationsNonEnregistrees';
import { CreationRapide } from '../form/CreationRapide';
import { FormulaireFiche } from '../form/FormulaireFiche';
import { BarreListe } from './BarreListe';
import { BarreSelection } from './BarreSelection';
import { BarreSousVue } from './BarreSousVue';
import { ligneCompte } from './cartesIndicateurs';
import { cleAffichage } from './cleAffichage';
import { EnTeteEspace } from './EnTeteEspace';
import { Indicateurs } from './Indicateurs';
import { champStatut } from './listeVisible';
import { ListeFiches } from './ListeFiches';
import { MenuActionsLigne } from './MenuActionsLigne';
import { ModaleSuppression } from './ModaleSuppression';
import type { VueModule } from './reduireEspace';
import { useEspaceModule } from './useEspaceModule';
import { VueFiche } from './VueFiche';
import './EspaceModule.css';

export interface ProprietesEspaceModule {
  config: DefinitionModule;
  /** The signed-in account's identifiant: the author of every write. */
  utilisateur: string;
  /** A missing or unknown role reads only. */
  role?: string;
  devise: string;
  structure: Structure;
  modeFormation: boolean;
  /** The shell's phone layout, re-evaluated on every resize. */
  telephone: boolean;
  onDirtyChange: (modifie: boolean) => void;
  onVueChange: (vue: VueModule, titre: string) => void;
  onEntrainerFormulaire: (moduleId: string) => void;
  onDonneesModifiees: () => void;
}

function idDe(fiche: Valeurs): string {
  return String(fiche['id']);
}

/**
 * The one generic screen of a business module: list with search, filter, sort and indicators,
 * detail view, record form, deletion. The shell re-creates it when the module or the training
 * mode changes, so its state starts fresh each time.
 */
export function EspaceModule(p: ProprietesEspaceModule) {
  const { config, devise } = p;
  const espace = useEspaceModule(p);
  const { etat, dispatch, visibles } = espace;
  const { peutEcrire, peutSupprimer } = etat.permissions;
  const fermerSousVue = () => dispatch({ type: 'fermerSousVue', force: false });
  const ficheMenu = etat.menuLigne !== null ? etat.fiches.find((fiche) => idDe(fiche) === etat.menuLigne) : undefined;

  return (
    <section className="vontar-espace" data-testid={`espace-${config.id}`}>
      <EnTeteEspace
        config={config}
        ligneCompte={ligneCompte(visibles, peutEcrire)}
        sousVue={etat.vue !== 'liste'}
        onRetourListe={fermerSousVue}
      />

      <CarteMessage
        texte={etat.message.texte}
        genre={etat.message.genre}
        testId="message-info-module"
        onFermer={() => dispatch({ type: 'fermerMessage' })}
      />

      {etat.vue !== 'liste' ? (
        <BarreSousVue config={config} vue={etat.vue} edition={etat.idEdite !== null} onFermer={fermerSousVue} />
      ) : null}

      {etat.vue === 'liste' ? (
        <>
          <BarreListe
            config={config}
            statut={champStatut(config)}
            recherche={etat.recherche}
            filtreStatut={etat.filtreStatut}
            peutEcrire={peutEcrire}
            onRechercher={(texte) => dispatch({ type: 'rechercher', texte })}
            onFiltrer={(statut) => dispatch({ type: 'filtrer', statut })}
            onAjouter={espace.nouvelleFiche}
          />
          {etat.selection.size > 0 ? (
            <BarreSelection
              moduleId={config.id}
              nombre={etat.selection.size}
              peutSupprimer={peutSupprimer}
              onSupprimer={() =>
                espace.demanderSuppression([...etat.selection], `${etat.selection.size} élément(s) sélectionné(s)`)
              }
            />
          ) : null}
          <Indicateurs moduleId={config.id} cartes={espace.indicateurs} />
          <ListeFiches
            config={config}
            fiches={etat.fiches}
            visibles={visibles}
            chargement={etat.chargement}
            devise={devise}
            tri={{ colonne: etat.triColonne, sens: etat.triSens }}
            selection={etat.selection}
            menuLigne={etat.menuLigne}
            telephone={p.telephone}
            peutEcrire={peutEcrire}
            onTrier={(colonne) => dispatch({ type: 'trier', colonne })}
            onBasculerTout={espace.basculerTout}
            onBasculer={(id) => dispatch({ type: 'basculerUne', id })}
            onOuvrir={espace.ouvrirFiche}
            onModifier={espace.modifierFiche}
            onMenu={(id) => dispatch({ type: 'basculerMenuLigne', id })}
            onAjouter={espace.nouvelleFiche}
            onEffacerFiltres={() => dispatch({ type: 'effacerFiltres' })}
          />
        </>
      ) : null}

      {etat.vue === 'fiche' && etat.courante ? (
        <VueFiche
          config={config}
          fiche={etat.courante}
          devise={devise}
          peutEcrire={peutEcrire}
          peutSupprimer={peutSupprimer}
          onModifier={() => etat.courante && espace.modifierFiche(etat.courante)}
          onSupprimer={() =>
            etat.courante && espace.demanderSuppression([idDe(etat.courante)], `cette fiche (${config.objetCentral})`)
          }
        />
      ) : null}

      {etat.vue === 'formulaire' ? (
        <FormulaireFiche
          config={config}
          valeurs={etat.valeursForm}
          erreurs={etat.erreursForm}
          devise={devise}
          edition={etat.idEdite !== null}
          modeFormation={p.modeFormation}
          tablesReferences={etat.tablesReferences}
          onChange={espace.changer}
          onSoumettre={espace.enregistrer}
          onAnnuler={fermerSousVue}
          onEntrainer={() => p.onEntrainerFormulaire(config.id)}
          onCreationRapide={peutEcrire ? espace.ouvrirCreationRapide : undefined}
        />
      ) : null}

      {etat.creationRapide ? (
        <CreationRapide
          cible={etat.creationRapide.cible}
          valeurs={etat.creationRapide.valeurs}
          erreur={etat.creationRapide.erreur}
          devise={devise}
          enCours={etat.creationRapide.enCours}
          onChange={(cle, valeur) => dispatch({ type: 'changerCreationRapide', cle, valeur })}
          onAnnuler={() => dispatch({ type: 'fermerCreationRapide' })}
          onCreer={espace.creerRapidement}
        />
      ) : null}

      {ficheMenu ? (
        <MenuActionsLigne
          config={config}
          fiche={ficheMenu}
          peutEcrire={peutEcrire}
          peutSupprimer={peutSupprimer}
          onFermer={() => dispatch({ type: 'fermerMenuLigne' })}
          onOuvrir={() => espace.ouvrirFiche(ficheMenu)}
          onModifier={() => espace.modifierFiche(ficheMenu)}
          onSupprimer={() => espace.demanderSuppression([idDe(ficheMenu)], cleAffichage(ficheMenu))}
        />
      ) : null}

      {etat.demandeSuppression ? (
        <ModaleSuppression
          libelle={etat.demandeSuppression.libelle}
          enCours={etat.suppressionEnCours}
          onAnnuler={() => dispatch({ type: 'annulerSuppression' })}
          onConfirmer={espace.confirmerSuppression}
        />
      ) : null}

      {etat.protectionOuverte ? (
        <ModaleModificationsNonEnregistrees
          contexte="formulaire"
          onContinuer={() => dispatch({ type: 'continuerSaisie' })}
          onQuitter={() => dispatch({ type: 'fermerSousVue', force: true })}
          onEnregistrer={espace.enregistrer}
        />
      ) : null}
    </section>
  );
}
