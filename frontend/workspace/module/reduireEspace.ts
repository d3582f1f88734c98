/**
 * The module workspace as plain state: what is listed, which view is open, the record being
 * edited, the open dialogs and the running writes. Every change is an action through one pure
 * reducer, so each transition can be checked without a page; the screens only render this
 * state and dispatch. Reads, writes and scrolling happen outside, in the hook that drives it.
 */

import type { PermissionsRole } from '../../accounts/permissionsDe';
import { alignementVide, LIGNE_ENTETE, type AlignementModule } from '../../documents/identity/alignementCellule';
import { orientationRecommandee, type Orientation } from '../../documents/identity/lireOrientation';
import type { DefinitionModule, ValeurChamp, Valeurs } from '../../model/types';
import type { PremierEcran } from '../../store/premierEcran';
import type { GenreMessage } from '../../ui/CarteMessage';
import type { ErreursFormulaire } from '../form/verifierEnregistrement';
import type { DemandeDocument, TypeDemande } from './demandeDocument';
import type { CibleAlignement, PorteeAlignement } from './editeurAlignement';
import { basculerTri, preparerRecherche, TOUS, type SensTri } from './listeVisible';
import type { EtatVueModule } from './memoireVuesModules';
import { refusEcriture } from './preparerEnregistrement';

export type VueModule = 'liste' | 'formulaire' | 'fiche';

export interface DemandeSuppression {
  ids: string[];
  libelle: string;
}

export interface EtatCreationRapide {
  /** The reference field of the form that receives the new record's key. */
  champCle: string;
  cible: DefinitionModule;
  valeurs: Valeurs;
  erreur: string;
  enCours: boolean;
}

/** How far the first read of the module's own store has got: records copied, and the store's count. */
export interface ProgressionLecture {
  lus: number;
  total: number;
}

export interface EtatEspace {
  permissions: PermissionsRole;
  fiches: Valeurs[];
  tablesReferences: Record<string, Valeurs[]>;
  chargement: boolean;
  /** Known only while a read of the local store runs. */
  progressionLecture: ProgressionLecture | null;
  /**
   * The stored first screen of the list, shown until the records are read: its first rows and
   * its count, for the view the list opens with only.
   */
  premierEcran: PremierEcran | null;
  recherche: string;
  filtreStatut: string;
  triColonne: string | null;
  triSens: SensTri;
  selection: ReadonlySet<string>;
  vue: VueModule;
  /** Set while the form edits an existing record, with the version the edit started from. */
  idEdite: string | null;
  versionBase: number;
  valeursForm: Valeurs;
  erreursForm: ErreursFormulaire;
  modifie: boolean;
  courante: Valeurs | null;
  demandeSuppression: DemandeSuppression | null;
  suppressionEnCours: boolean;
  creationRapide: EtatCreationRapide | null;
  /** The record whose action sheet is open (phone table). */
  menuLigne: string | null;
  /** The workspace's own unsaved-changes dialog. */
  protectionOuverte: boolean;
  message: { texte: string; genre: GenreMessage };
  /** The document shown in the preview panel. */
  apercu: DemandeDocument | null;
  orientationListe: Orientation;
  orientationFiche: Orientation;
  /** The user changed the list orientation during this visit (blank sheets then follow it). */
  orientationListeChoisie: boolean;
  alignement: AlignementModule;
  modeAlignement: boolean;
  cibleAlignement: CibleAlignement | null;
  porteeAlignement: PorteeAlignement;
  /** The drop-down tools panel of narrow screens. */
  outilsOuverts: boolean;
}

/** The document preferences a workspace opens with, read from the device's stores. */
export interface PreferencesDocuments {
  orientationListe: Orientation;
  orientationFiche: Orientation;
  alignement: AlignementModule;
}

export type ActionEspace =
  | { type: 'lectureDebut' }
  | { type: 'lectureProgression'; lus: number; total: number }
  | { type: 'premierEcran'; copie: PremierEcran }
  | { type: 'lectureFin'; fiches: Valeurs[]; references: Record<string, Valeurs[]> }
  | { type: 'lectureEchec' }
  | { type: 'rechercher'; texte: string }
  | { type: 'filtrer'; statut: string }
  | { type: 'effacerFiltres' }
  | { type: 'trier'; colonne: string }
  | { type: 'basculerTout'; visibles: readonly string[] }
  | { type: 'basculerUne'; id: string }
  | { type: 'ouvrirFiche'; fiche: Valeurs }
  | { type: 'nouvelleFiche'; valeurs: Valeurs }
  | { type: 'modifierFiche'; id: string; versionBase: number; valeurs: Valeurs }
  | { type: 'changerValeur'; cle: string; valeur: ValeurChamp }
  | { type: 'fermerSousVue'; force: boolean }
  | { type: 'continuerSaisie' }
  | { type: 'enregistrementRefuse'; message: string }
  | { type: 'erreursFormulaire'; erreurs: ErreursFormulaire }
  | { type: 'enregistrementEchec'; message: string; conflit: boolean }
  | { type: 'enregistre'; fiche: Valeurs; message: string }
  | { type: 'demanderSuppression'; ids: string[]; libelle: string }
  | { type: 'annulerSuppression' }
  | { type: 'suppressionDebut' }
  /** `supprimes`: the ids deleted before the refusal, when a deletion stopped part way. */
  | { type: 'suppressionEchec'; message: string; supprimes?: readonly string[] }
  | { type: 'supprime'; ids: readonly string[]; message: string }
  | { type: 'basculerMenuLigne'; id: string }
  | { type: 'fermerMenuLigne' }
  | { type: 'ouvrirCreationRapide'; champCle: string; cible: DefinitionModule; valeurs: Valeurs }
  | { type: 'changerCreationRapide'; cle: string; valeur: ValeurChamp }
  | { type: 'creationRapideDebut' }
  | { type: 'creationRapideEchec'; erreur: string }
  | { type: 'fermerCreationRapide' }
  | { type: 'message'; texte: string; genre: GenreMessage }
  | { type: 'fermerMessage' }
  | { type: 'basculerOutils' }
  | { type: 'fermerOutils' }
  | { type: 'changerOrientation'; typeDocument: TypeDemande; orientation: Orientation }
  | { type: 'ouvrirApercu'; demande: DemandeDocument }
  | { type: 'fermerApercu' }
  /** `premiere` is where the editor starts when nothing is targeted yet. */
  | { type: 'basculerModeAlignement'; premiere: CibleAlignement | null }
  /** `ouvrir` (a double click) also turns the alignment mode on. */
  | { type: 'ciblerAlignement'; cible: CibleAlignement; ouvrir: boolean }
  | { type: 'choisirPortee'; portee: PorteeAlignement }
  | { type: 'alignementModifie'; alignement: AlignementModule };

const SANS_MESSAGE = { texte: '', genre: 'info' as GenreMessage };

const PREFERENCES_RECOMMANDEES: PreferencesDocuments = {
  orientationListe: orientationRecommandee('liste'),
  orientationFiche: orientationRecommandee('fiche'),
  alignement: alignementVide(),
};

/** A fresh workspace for a module, opening on the view state the user left it with. */
export function etatEspaceInitial(
  permissions: PermissionsRole,
  vue: EtatVueModule,
  documents: PreferencesDocuments = PREFERENCES_RECOMMANDEES,
): EtatEspace {
  return {
    permissions,
    fiches: [],
    tablesReferences: {},
    chargement: true,
    progressionLecture: null,
    premierEcran: null,
    recherche: vue.recherche,
    filtreStatut: vue.filtreStatut,
    triColonne: vue.triColonne,
    triSens: vue.triSens,
    selection: new Set(),
    vue: 'liste',
    idEdite: null,
    versionBase: 0,
    valeursForm: {},
    erreursForm: {},
    modifie: false,
    courante: null,
    demandeSuppression: null,
    suppressionEnCours: false,
    creationRapide: null,
    menuLigne: null,
    protectionOuverte: false,
    message: SANS_MESSAGE,
    apercu: null,
    orientationListe: documents.orientationListe,
    orientationFiche: documents.orientationFiche,
    orientationListeChoisie: false,
    alignement: documents.alignement,
    modeAlignement: false,
    cibleAlignement: null,
    porteeAlignement: 'cellule',
    outilsOuverts: false,
  };
}

function idDe(fiche: Valeurs): string {
  return String(fiche['id']);
}

function erreur(etat: EtatEspace, texte: string): EtatEspace {
  return { ...etat, message: { texte, genre: 'erreur' } };
}

/** Back to the list: the form, its dialog and the edited record are dropped. */
function versListe(etat: EtatEspace): EtatEspace {
  return { ...etat, vue: 'liste', modifie: false, protectionOuverte: false, idEdite: null, versionBase: 0 };
}

function ouvrirFormulaire(etat: EtatEspace, valeurs: Valeurs, idEdite: string | null, versionBase: number): EtatEspace {
  return {
    ...etat,
    vue: 'formulaire',
    valeursForm: valeurs,
    idEdite,
    versionBase,
    erreursForm: {},
    modifie: false,
    outilsOuverts: false,
  };
}

function memesFiches(a: readonly Valeurs[], b: readonly Valeurs[]): boolean {
  return a.length === b.length && a.every((fiche, i) => fiche === b[i]);
}

function memesReferences(a: Record<string, Valeurs[]>, b: Record<string, Valeurs[]>): boolean {
  const tables = Object.keys(b);
  return tables.length === Object.keys(a).length && tables.every((table) => a[table] && memesFiches(a[table], b[table]!));
}

/** The state once `ids` are deleted: out of the selection, and their detail view back to the list. */
function sansSupprimes(etat: EtatEspace, ids: readonly string[]): EtatEspace {
  if (ids.length === 0) return etat;
  const supprimes = new Set(ids);
  const courante = etat.courante && supprimes.has(idDe(etat.courante)) ? null : etat.courante;
  const apres = { ...etat, selection: new Set([...etat.selection].filter((id) => !supprimes.has(id))), courante };
  return etat.vue === 'fiche' && courante === null ? { ...apres, vue: 'liste' } : apres;
}

export function reduireEspace(etat: EtatEspace, action: ActionEspace): EtatEspace {
  switch (action.type) {
    case 'lectureDebut':
      return { ...etat, chargement: true, progressionLecture: null };
    case 'lectureProgression':
      // A report that arrives after the read ended would show a finished read as running.
      return etat.chargement ? { ...etat, progressionLecture: { lus: action.lus, total: action.total } } : etat;
    case 'premierEcran':
      // Only ahead of the read: records read, even none, are the truth.
      return etat.chargement && etat.fiches.length === 0 ? { ...etat, premierEcran: action.copie } : etat;
    case 'lectureFin': {
      const courante = etat.courante;
      return {
        ...etat,
        chargement: false,
        progressionLecture: null,
        premierEcran: null,
        // A read that finds what the list already shows (the records held in memory, shown at
        // once) keeps the same arrays: nothing derived from them is computed again.
        fiches: memesFiches(etat.fiches, action.fiches) ? etat.fiches : action.fiches,
        tablesReferences: memesReferences(etat.tablesReferences, action.references) ? etat.tablesReferences : action.references,
        courante: courante ? (action.fiches.find((f) => idDe(f) === idDe(courante)) ?? courante) : null,
        // The record of the open row sheet is gone (deleted elsewhere): the sheet is no longer
        // shown, so it must not hold the next back press either.
        menuLigne: etat.menuLigne !== null && !action.fiches.some((f) => idDe(f) === etat.menuLigne) ? null : etat.menuLigne,
      };
    }
    case 'lectureEchec':
      return { ...etat, chargement: false, progressionLecture: null };
    case 'rechercher':
      return { ...etat, recherche: action.texte };
    case 'filtrer':
      return { ...etat, filtreStatut: action.statut };
    case 'effacerFiltres':
      return { ...etat, recherche: '', filtreStatut: TOUS };
    case 'trier': {
      const suivant = basculerTri({ colonne: etat.triColonne, sens: etat.triSens }, action.colonne);
      return { ...etat, triColonne: suivant.colonne, triSens: suivant.sens };
    }
    case 'basculerTout': {
      const tous = action.visibles.length > 0 && action.visibles.every((id) => etat.selection.has(id));
      return { ...etat, selection: tous ? new Set() : new Set(action.visibles) };
    }
    case 'basculerUne': {
      const selection = new Set(etat.selection);
      if (selection.has(action.id)) selection.delete(action.id);
      else selection.add(action.id);
      return { ...etat, selection };
    }
    case 'ouvrirFiche':
      return { ...etat, menuLigne: null, outilsOuverts: false, courante: action.fiche, vue: 'fiche' };
    case 'nouvelleFiche': {
      const refus = refusEcriture('creation', etat.permissions);
      return refus ? erreur(etat, refus) : ouvrirFormulaire(etat, action.valeurs, null, 0);
    }
    case 'modifierFiche': {
      const sansMenu = { ...etat, menuLigne: null };
      const refus = refusEcriture('modification', etat.permissions);
      return refus ? erreur(sansMenu, refus) : ouvrirFormulaire(sansMenu, action.valeurs, action.id, action.versionBase);
    }
    case 'changerValeur':
      if (etat.vue !== 'formulaire') return etat;
      return { ...etat, valeursForm: { ...etat.valeursForm, [action.cle]: action.valeur }, modifie: true };
    case 'fermerSousVue':
      if (etat.vue === 'liste') return etat;
      if (!action.force && etat.vue === 'formulaire' && etat.modifie) return { ...etat, protectionOuverte: true };
      return versListe(etat);
    case 'continuerSaisie':
      return { ...etat, protectionOuverte: false };
    case 'enregistrementRefuse':
      return erreur(etat, action.message);
    case 'erreursFormulaire':
      return {
        ...etat,
        erreursForm: action.erreurs,
        protectionOuverte: Object.keys(action.erreurs).length > 0 ? false : etat.protectionOuverte,
      };
    case 'enregistrementEchec': {
      const apres = erreur({ ...etat, erreursForm: {}, protectionOuverte: false }, action.message);
      // After a conflict the edit is abandoned; after a refusal the form keeps its values.
      return action.conflit ? versListe(apres) : apres;
    }
    case 'enregistre':
      return {
        ...versListe(etat),
        courante: action.fiche,
        message: { texte: action.message, genre: 'succes' },
      };
    case 'demanderSuppression': {
      const sansMenu = { ...etat, menuLigne: null };
      const refus = refusEcriture('suppression', etat.permissions);
      if (refus) return erreur(sansMenu, refus);
      return action.ids.length > 0 ? { ...sansMenu, demandeSuppression: { ids: action.ids, libelle: action.libelle } } : sansMenu;
    }
    case 'annulerSuppression':
      return { ...etat, demandeSuppression: null };
    case 'suppressionDebut':
      return { ...etat, suppressionEnCours: true };
    case 'suppressionEchec':
      return erreur(
        { ...sansSupprimes(etat, action.supprimes ?? []), suppressionEnCours: false, demandeSuppression: null },
        action.message,
      );
    case 'supprime':
      return {
        ...sansSupprimes(etat, action.ids),
        suppressionEnCours: false,
        demandeSuppression: null,
        message: { texte: action.message, genre: 'succes' },
      };
    case 'basculerMenuLigne':
      return { ...etat, menuLigne: etat.menuLigne === action.id ? null : action.id };
    case 'fermerMenuLigne':
      return { ...etat, menuLigne: null };
    case 'ouvrirCreationRapide':
      return {
        ...etat,
        creationRapide: { champCle: action.champCle, cible: action.cible, valeurs: action.valeurs, erreur: '', enCours: false },
      };
    case 'changerCreationRapide': {
      const creation = etat.creationRapide;
      if (!creation) return etat;
      return { ...etat, creationRapide: { ...creation, valeurs: { ...creation.valeurs, [action.cle]: action.valeur } } };
    }
    case 'creationRapideDebut':
      return etat.creationRapide ? { ...etat, creationRapide: { ...etat.creationRapide, enCours: true } } : etat;
    case 'creationRapideEchec':
      return etat.creationRapide
        ? { ...etat, creationRapide: { ...etat.creationRapide, erreur: action.erreur, enCours: false } }
        : etat;
    case 'fermerCreationRapide':
      return { ...etat, creationRapide: null };
    case 'message':
      return { ...etat, message: { texte: action.texte, genre: action.genre } };
    case 'fermerMessage':
      return { ...etat, message: SANS_MESSAGE };
    case 'basculerOutils':
      return { ...etat, outilsOuverts: !etat.outilsOuverts };
    case 'fermerOutils':
      return { ...etat, outilsOuverts: false };
    case 'changerOrientation': {
      const apercu =
        etat.apercu && etat.apercu.typeDocument === action.typeDocument
          ? { ...etat.apercu, orientation: action.orientation }
          : etat.apercu;
      return action.typeDocument === 'liste'
        ? { ...etat, apercu, orientationListe: action.orientation, orientationListeChoisie: true }
        : { ...etat, apercu, orientationFiche: action.orientation };
    }
    case 'ouvrirApercu':
      return { ...etat, apercu: action.demande, menuLigne: null, outilsOuverts: false };
    case 'fermerApercu':
      return { ...etat, apercu: null };
    case 'basculerModeAlignement': {
      const base = { ...etat, outilsOuverts: false };
      if (etat.modeAlignement) return { ...base, modeAlignement: false };
      if (etat.cibleAlignement || !action.premiere) return { ...base, modeAlignement: true };
      return { ...base, modeAlignement: true, cibleAlignement: action.premiere, porteeAlignement: 'cellule' };
    }
    case 'ciblerAlignement':
      return {
        ...etat,
        cibleAlignement: action.cible,
        porteeAlignement: action.cible.ligneId === LIGNE_ENTETE ? 'colonne' : 'cellule',
        modeAlignement: etat.modeAlignement || action.ouvrir,
      };
    case 'choisirPortee':
      return { ...etat, porteeAlignement: action.portee };
    case 'alignementModifie':
      return { ...etat, alignement: action.alignement };
  }
}

/** The list while only its stored first screen is known (none once the records are read). */
export interface ListePartielle {
  copie: PremierEcran;
  /**
   * Whether the copy shows what the list would now: the view it was made for. After a search,
   * a filter or a sort it does not, and the list waits for the records.
   */
  applicable: boolean;
}

export function listePartielle(etat: EtatEspace): ListePartielle | null {
  const copie = etat.premierEcran;
  if (!copie || etat.fiches.length > 0) return null;
  const applicable =
    preparerRecherche(etat.recherche) === '' &&
    etat.filtreStatut === TOUS &&
    etat.triColonne === copie.colonne &&
    etat.triSens === copie.sens;
  return { copie, applicable };
}

/** The layers the back event can close, innermost first. */
export type CoucheEspace = 'protection' | 'outils' | 'suppression' | 'creationRapide' | 'apercu' | 'menuLigne' | 'sousVue';

/**
 * What the back event closes: the innermost open layer, or null when nothing is open and the
 * shell should go back itself.
 */
export function coucheARefermer(etat: EtatEspace): CoucheEspace | null {
  if (etat.protectionOuverte) return 'protection';
  if (etat.outilsOuverts) return 'outils';
  if (etat.demandeSuppression) return 'suppression';
  if (etat.creationRapide) return 'creationRapide';
  if (etat.apercu) return 'apercu';
  if (etat.menuLigne !== null) return 'menuLigne';
  if (etat.vue !== 'liste') return 'sousVue';
  return null;
}

/** The action that closes a layer; a sub-view closes without force, so unsaved changes ask first. */
export function actionRefermer(couche: CoucheEspace): ActionEspace {
  switch (couche) {
    case 'protection':
      return { type: 'continuerSaisie' };
    case 'outils':
      return { type: 'fermerOutils' };
    case 'apercu':
      return { type: 'fermerApercu' };
    case 'suppression':
      return { type: 'annulerSuppression' };
    case 'creationRapide':
      return { type: 'fermerCreationRapide' };
    case 'menuLigne':
      return { type: 'fermerMenuLigne' };
    case 'sousVue':
      return { type: 'fermerSousVue', force: false };
  }
}

/** The title the shell shows for a view. */
export function titreVue(config: DefinitionModule, vue: VueModule, edition: boolean): string {
  if (vue === 'formulaire') return `${edition ? 'Modifier' : 'Nouveau'} — ${config.objetCentral}`;
  if (vue === 'fiche') return `Fiche — ${config.objetCentral}`;
  return config.nom;
}

/** The values to keep as the draft of a new record: only once the user changed the form. */
export function brouillonAEcrire(etat: EtatEspace): Valeurs | null {
  return etat.vue === 'formulaire' && etat.idEdite === null && etat.modifie ? etat.valeursForm : null;
}
