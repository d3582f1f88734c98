import { compterPersonnalisations } from '../../documents/identity/alignementCellule';
import type { Structure } from '../../documents/identity/Structure';
import { VisualiseurA4 } from '../../documents/preview/VisualiseurA4';
import type { DefinitionModule, Valeurs } from '../../model/types';
import type { OperationDistante, ResultatEcritureDistante } from '../../sharing/types';
import { CarteMessage } from '../../ui/CarteMessage';
import { ModaleModificationsNonEnregistrees } from '../../ui/ModaleModificationsNonEnregistrees';
import { CreationRapide } from '../form/CreationRapide';
import { FormulaireFiche } from '../form/FormulaireFiche';
import { BarreAlignement } from './BarreAlignement';
import { BarreListe } from './BarreListe';
import { BoutonsCsv } from '../csv/BoutonsCsv';
import { BarreOutils } from './BarreOutils';
import { BarreSelection } from './BarreSelection';
import { BarreSousVue } from './BarreSousVue';
import { ligneCompte, ligneCompteNombre } from './cartesIndicateurs';
import { cleAffichageModule } from './cleAffichage';
import { libelleCible, valeursSurlignees } from './editeurAlignement';
import { EnTeteEspace } from './EnTeteEspace';
import { Indicateurs } from './Indicateurs';
import { champStatut } from './listeVisible';
import { ListeFiches } from './ListeFiches';
import { MenuActionsLigne } from './MenuActionsLigne';
import { ModaleSuppression } from './ModaleSuppression';
import type { VueModule } from './reduireEspace';
import { useDocumentsEspace } from './useDocumentsEspace';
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
  /** A collaborator's device: the owner's tables from the last snapshot (with the offline queue laid over). */
  tablesExternes?: Record<string, Valeurs[]>;
  /** A collaborator's device: sends one change to the owner device. */
  onMutationExterne?: (operation: OperationDistante) => Promise<ResultatEcritureDistante>;
  /** Raised by the shell when records were written elsewhere (changes pulled from collaborators): the list reads again. */
  generationDonnees?: number;
  /** Offered by the guests module: opens the table plan. */
  onOuvrirPlan?: () => void;
}

function idDe(fiche: Valeurs): string {
  return String(fiche['id']);
}

/**
 * The one generic screen of a business module: list with search, filter, sort and indicators,
 * detail view, record form, deletion, its A4 documents and the alignment of its table. The shell
 * re-creates it when the module or the training mode changes, so its state starts fresh each time.
 */
export function EspaceModule(p: ProprietesEspaceModule) {
  const { config, devise } = p;
  const espace = useEspaceModule(p);
  const { etat, dispatch, visibles } = espace;
  const { peutEcrire, peutSupprimer } = etat.permissions;
  const fermerSousVue = () => dispatch({ type: 'fermerSousVue', force: false });
  const ficheMenu = etat.menuLigne !== null ? etat.fiches.find((fiche) => idDe(fiche) === etat.menuLigne) : undefined;
  const documents = useDocumentsEspace({ config, devise, structure: p.structure, etat, dispatch, visibles });
  const apercu = documents.apercu;
  // Nothing read yet: no count and no totals, which would all read 0. The stored first screen
  // gives the true count of the view it was made for, and no totals.
  const partielle = espace.partielle;
  const premiereLecture = etat.chargement && etat.fiches.length === 0 && !partielle?.applicable;
  const compte = partielle?.applicable
    ? ligneCompteNombre(partielle.copie.total, partielle.copie.exemplesSeuls, peutEcrire)
    : ligneCompte(visibles, peutEcrire, premiereLecture || partielle !== null);

  return (
    <section className="vontar-espace" data-testid={`espace-${config.id}`}>
      <EnTeteEspace
        config={config}
        ligneCompte={compte}
        sousVue={etat.vue !== 'liste'}
        onRetourListe={fermerSousVue}
        outils={
          <BarreOutils
            config={config}
            outilsCsv={
              <BoutonsCsv
                config={config}
                visibles={visibles}
                listePartielle={partielle !== null}
                peutEcrire={peutEcrire}
                utilisateur={p.utilisateur}
                modeFormation={p.modeFormation}
                onMessage={(message) => dispatch({ type: 'message', ...message })}
                onImporte={espace.apresEcritureExterne}
                ecrire={espace.ecrireImport}
                onOutil={() => dispatch({ type: 'fermerOutils' })}
              />
            }
            ouvert={etat.outilsOuverts}
            orientationListe={etat.orientationListe}
            compteAlignement={compterPersonnalisations(etat.alignement)}
            modeAlignement={etat.modeAlignement}
            listeVide={visibles.length === 0}
            listePartielle={partielle !== null}
            onBasculer={() => dispatch({ type: 'basculerOutils' })}
            onOrientation={(orientation) => documents.changerOrientation('liste', orientation)}
            onAlignement={documents.basculerAlignement}
            onApercu={documents.apercuEtat}
            onFicheVierge={documents.ficheVierge}
            onPlanTables={p.onOuvrirPlan}
          />
        }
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
              onExporterPdf={documents.exporterSelection}
            />
          ) : null}
          {etat.modeAlignement ? (
            <BarreAlignement
              libelleCible={libelleCible(config, etat.cibleAlignement)}
              avecCible={etat.cibleAlignement !== null}
              portee={etat.porteeAlignement}
              valeurs={valeursSurlignees(config, etat.alignement, etat.cibleAlignement)}
              onPortee={(portee) => dispatch({ type: 'choisirPortee', portee })}
              onChoisir={documents.choisirAlignement}
              onReinitialiser={documents.reinitialiserAlignement}
            />
          ) : null}
          {premiereLecture || partielle ? null : <Indicateurs moduleId={config.id} cartes={espace.indicateurs} />}
          <ListeFiches
            config={config}
            fiches={partielle?.applicable ? partielle.copie.fiches : etat.fiches}
            visibles={visibles}
            partielle={partielle}
            chargement={etat.chargement}
            progression={etat.progressionLecture}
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
            alignement={{
              valeur: etat.alignement,
              mode: etat.modeAlignement,
              cible: etat.cibleAlignement,
              onCibler: documents.cibler,
            }}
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
          telephone={p.telephone}
          orientation={etat.orientationFiche}
          onOrientation={(orientation) => documents.changerOrientation('fiche', orientation)}
          onWhatsApp={() => etat.courante && documents.partagerWhatsApp(etat.courante)}
          onApercu={() => etat.courante && documents.apercuFiche(etat.courante)}
          onImprimer={() => etat.courante && documents.imprimerFiche(etat.courante)}
          onExporterPdf={() => etat.courante && documents.exporterFiche(etat.courante)}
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
          onSupprimer={() => espace.demanderSuppression([idDe(ficheMenu)], cleAffichageModule(ficheMenu, config))}
          onApercu={() => documents.apercuFiche(ficheMenu)}
          onImprimer={() => {
            dispatch({ type: 'fermerMenuLigne' });
            documents.imprimerFiche(ficheMenu);
          }}
        />
      ) : null}

      {apercu ? (
        <VisualiseurA4
          description={apercu.description}
          generateurPdf={apercu.generateurPdf}
          nomFichier={apercu.nomFichier}
          statut={etat.message.texte}
          onOrientation={apercu.onOrientation}
          onImprimer={apercu.onImprimer}
          onEnregistrerPdf={apercu.onEnregistrerPdf}
          onOuvrirExterne={apercu.onOuvrirExterne}
          onFermer={apercu.onFermer}
          onPartager={apercu.onPartager}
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
