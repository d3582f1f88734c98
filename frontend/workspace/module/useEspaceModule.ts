/**
 * Drives the workspace state of `reduireEspace`: reads the records, runs the writes through the
 * workspace's writer, keeps the draft and the view memory, restores the scroll position, and
 * answers the shell's back event. Everything it decides comes from the pure modules beside it.
 */
import { useCallback, useEffect, useLayoutEffect, useMemo, useReducer, useRef, useState, type Dispatch } from 'react';
import { permissionsDe } from '../../accounts/permissionsDe';
import type { DefinitionModule, ValeurChamp, Valeurs } from '../../model/types';
import type { OperationDistante, ResultatEcritureDistante } from '../../sharing/types';
import { cacheFiches } from '../../store/cacheFiches';
import { lireFiches, lireFichesEnMemoire } from '../../store/lireFiches';
import { lirePremierEcran, premierEcranEnMemoire, type PremierEcran } from '../../store/premierEcran';
import {
  issueCreationRapide,
  messageEchecCreationRapide,
  moduleCreationRapide,
  preparerCreationRapide,
  valeursCreationRapide,
} from '../form/preparerCreationRapide';
import { ecrireBrouillon, supprimerBrouillon, valeursEdition, valeursNouvelleFiche } from '../form/valeursNouvelleFiche';
import { cartesIndicateurs } from './cartesIndicateurs';
import { ecrivainDistant } from './ecrivainDistant';
import { ecrivainLocal } from './ecrivainLocal';
import { listeVisible } from './listeVisible';
import { etatVueOuverture, memoireVuesModules } from './memoireVuesModules';
import { ordreDeChargement, trierParModification } from './ordreDeChargement';
import { messageEnregistrement, messageSuppression, preparerEnregistrement, versionDeBase } from './preparerEnregistrement';
import {
  actionRefermer,
  brouillonAEcrire,
  coucheARefermer,
  etatEspaceInitial,
  listePartielle,
  reduireEspace,
  titreVue,
  type ActionEspace,
  type ProgressionLecture,
  type VueModule,
} from './reduireEspace';
import { lirePreferencesDocuments } from './lirePreferencesDocuments';

export interface OptionsEspaceModule {
  config: DefinitionModule;
  utilisateur: string;
  /** A missing or unknown role reads only. */
  role?: string;
  devise: string;
  modeFormation: boolean;
  onDirtyChange: (modifie: boolean) => void;
  onVueChange: (vue: VueModule, titre: string) => void;
  onDonneesModifiees: () => void;
  /** A collaborator's device: the owner's tables from the last snapshot, the offline queue laid over. */
  tablesExternes?: Record<string, Valeurs[]>;
  /** A collaborator's device: sends one change to the owner device. */
  onMutationExterne?: (operation: OperationDistante) => Promise<ResultatEcritureDistante>;
  /** Raised by the shell when records were written elsewhere (changes pulled from collaborators): the list reads again. */
  generationDonnees?: number;
}

function idDe(fiche: Valeurs): string {
  return String(fiche['id']);
}

function defilerVers(y: number) {
  requestAnimationFrame(() => window.scrollTo({ top: y, behavior: 'instant' }));
}

/** The module's records in load order, newest modification first. */
async function lireTable(table: string, modeFormation: boolean): Promise<Valeurs[]> {
  return trierParModification(await lireFiches(table, modeFormation));
}

/** Where a table is read from: the local store, or the owner's shared tables (never training records). */
function lecteurTables(tablesExternes: Record<string, Valeurs[]> | undefined, modeFormation: boolean) {
  if (tablesExternes) return async (table: string) => ordreDeChargement(tablesExternes[table] ?? [], false);
  return (table: string) => lireTable(table, modeFormation);
}

/** The tables the module's fields refer to, for their suggestions. */
function tablesReferencees(config: DefinitionModule): string[] {
  return [...new Set(config.champs.flatMap((champ) => (champ.reference ? [champ.reference] : [])))];
}

/**
 * The module's records and its referenced tables as held in memory now, in load order, or null
 * when one of them is not held. The list shows them at its first frame, with no loading card in
 * between, and the read that follows checks them against the store.
 */
function lectureImmediate(
  config: DefinitionModule,
  tablesExternes: Record<string, Valeurs[]> | undefined,
  modeFormation: boolean,
): { fiches: Valeurs[]; references: Record<string, Valeurs[]> } | null {
  const lire = (table: string): Valeurs[] | undefined => {
    if (tablesExternes) return ordreDeChargement(tablesExternes[table] ?? [], false);
    const fiches = lireFichesEnMemoire(table, modeFormation);
    return fiches && trierParModification(fiches);
  };
  const fiches = lire(config.table);
  if (!fiches) return null;
  const references: Record<string, Valeurs[]> = {};
  for (const table of tablesReferencees(config)) {
    const lues = lire(table);
    if (!lues) return null;
    references[table] = lues;
  }
  return { fiches, references };
}

/**
 * Whether the list may show the stored first screen of its store: the owner's own ordinary records
 * (a collaborator's come from the snapshot in memory; training lists are not copied).
 */
const premierEcranPossible = (tablesExternes: Record<string, Valeurs[]> | undefined, modeFormation: boolean) =>
  !tablesExternes && !modeFormation;

/** The least time between two progress figures shown: each one renders the whole workspace. */
const INTERVALLE_PROGRESSION_MS = 100;

/**
 * Carries the progress of a read of `table` into the workspace state while `enCours` holds: the
 * latest figures, on a frame, at most every `INTERVALLE_PROGRESSION_MS`. Batches come faster than
 * that, and rendering each one would slow the read it reports. Returns what stops it.
 */
function suivreProgression(table: string, enCours: () => boolean, dispatch: Dispatch<ActionEspace>): () => void {
  let derniere: ProgressionLecture | null = null;
  let image = 0;
  let montree = Number.NEGATIVE_INFINITY;
  const attendre = () => {
    image = requestAnimationFrame((maintenant) => {
      if (maintenant - montree < INTERVALLE_PROGRESSION_MS) return attendre();
      image = 0;
      montree = maintenant;
      if (derniere && enCours()) dispatch({ type: 'lectureProgression', ...derniere });
    });
  };
  const arreter = cacheFiches.suivreLecture(table, (lus, total) => {
    derniere = { lus, total };
    if (!image) attendre();
  });
  return () => {
    arreter();
    if (image) cancelAnimationFrame(image);
  };
}

export function useEspaceModule(o: OptionsEspaceModule) {
  const { config, devise, modeFormation } = o;
  // The view the user left this module with; the shell re-creates the workspace for each module.
  const [ouverture] = useState(() => etatVueOuverture(config, memoireVuesModules.lire(config.id)));
  // A collaborator in training mode practises on this device's own store, as the owner does.
  const distant = o.tablesExternes !== undefined && o.onMutationExterne !== undefined && !modeFormation;
  const tablesExternes = distant ? o.tablesExternes : undefined;
  const mutationExterne = distant ? o.onMutationExterne : undefined;
  const [etat, dispatch] = useReducer(reduireEspace, undefined, () => {
    const initial = etatEspaceInitial(permissionsDe(o.role), ouverture, lirePreferencesDocuments(config.id));
    const immediate = lectureImmediate(config, tablesExternes, modeFormation);
    if (immediate) return reduireEspace(initial, { type: 'lectureFin', ...immediate });
    const copie = premierEcranPossible(tablesExternes, modeFormation) ? premierEcranEnMemoire(config.table) : undefined;
    return copie ? reduireEspace(initial, { type: 'premierEcran', copie }) : initial;
  });
  const ecrivain = useMemo(
    () => (mutationExterne ? ecrivainDistant(mutationExterne) : ecrivainLocal(o.utilisateur, modeFormation)),
    [mutationExterne, o.utilisateur, modeFormation],
  );

  // Handlers run after awaits; they read the state as it is then, not as it was rendered.
  const etatCourant = useRef(etat);
  const scrollSauve = useRef(ouverture.scrollY);
  // A second press of "Enregistrer" while the first write runs would create the record twice.
  const enregistrementEnCours = useRef(false);
  const derniereLecture = useRef(0);
  const rappels = useRef(o);
  useLayoutEffect(() => {
    etatCourant.current = etat;
    rappels.current = o;
  });

  const charger = useCallback(async () => {
    const numero = ++derniereLecture.current;
    dispatch({ type: 'lectureDebut' });
    // Nothing shown yet: the stored first screen, one small read, comes long before the records.
    const avant = etatCourant.current;
    if (avant.fiches.length === 0 && !avant.premierEcran && premierEcranPossible(tablesExternes, modeFormation)) {
      void lirePremierEcran(config.table).then(
        (copie: PremierEcran | null) => {
          if (copie && numero === derniereLecture.current) dispatch({ type: 'premierEcran', copie });
        },
        () => undefined,
      );
    }
    // Only the local store can take seconds to read; the owner's shared tables are in memory.
    const arreterSuivi = tablesExternes
      ? undefined
      : suivreProgression(config.table, () => numero === derniereLecture.current, dispatch);
    try {
      // The module and the tables its fields refer to are read side by side, not one after the other.
      const referencees = tablesReferencees(config);
      const lire = lecteurTables(tablesExternes, modeFormation);
      const [fiches, ...lues] = await Promise.all([
        lire(config.table),
        // An unreadable referenced table only loses its suggestions.
        ...referencees.map((table) => lire(table).catch((): Valeurs[] => [])),
      ]);
      const references: Record<string, Valeurs[]> = Object.fromEntries(referencees.map((table, i) => [table, lues[i] ?? []]));
      if (numero === derniereLecture.current) dispatch({ type: 'lectureFin', fiches, references });
    } catch {
      // The list stays as it was; the next write or visit reads again.
      if (numero === derniereLecture.current) dispatch({ type: 'lectureEchec' });
    } finally {
      arreterSuivi?.();
    }
  }, [config, modeFormation, tablesExternes]);

  // Every new snapshot from the owner, and every change pulled from collaborators, reloads the
  // list; the open form keeps its own values.
  const generationDonnees = o.generationDonnees;
  useEffect(() => {
    void charger();
  }, [charger, generationDonnees]);

  const partielle = useMemo(() => listePartielle(etat), [etat]);
  const visibles = useMemo(() => {
    // Only the copy's own view is known before the records: anything else waits for them.
    if (partielle) return partielle.applicable ? partielle.copie.fiches : [];
    return listeVisible(etat.fiches, config, {
      recherche: etat.recherche,
      filtreStatut: etat.filtreStatut,
      colonne: etat.triColonne,
      sens: etat.triSens,
    });
  }, [partielle, etat.fiches, config, etat.recherche, etat.filtreStatut, etat.triColonne, etat.triSens]);
  // Totals of a list not yet read would be untrue: none until it is.
  const indicateurs = useMemo(
    () => (partielle ? [] : cartesIndicateurs(config, visibles, devise)),
    [partielle, config, visibles, devise],
  );

  const memoriserVue = useCallback(
    (scrollY: number) => {
      const { recherche, filtreStatut, triColonne, triSens } = etatCourant.current;
      memoireVuesModules.ecrire(config.id, { recherche, filtreStatut, triColonne, triSens, scrollY });
    },
    [config.id],
  );
  useEffect(() => {
    memoriserVue(scrollSauve.current);
  }, [memoriserVue, etat.recherche, etat.filtreStatut, etat.triColonne, etat.triSens]);

  const brouillon = brouillonAEcrire(etat);
  useEffect(() => {
    if (brouillon) ecrireBrouillon(config.id, modeFormation, brouillon);
  }, [brouillon, config.id, modeFormation]);

  const { onDirtyChange, onVueChange } = o;
  useEffect(() => {
    onDirtyChange(etat.vue === 'formulaire' && etat.modifie);
  }, [etat.vue, etat.modifie, onDirtyChange]);
  useEffect(() => {
    onVueChange(etat.vue, titreVue(config, etat.vue, etat.idEdite !== null));
  }, [etat.vue, etat.idEdite, config, onVueChange]);

  // Whatever brings the list back (save, close, deletion of the open record) returns to where it was.
  const vuePrecedente = useRef(etat.vue);
  useEffect(() => {
    if (etat.vue === 'liste' && vuePrecedente.current !== 'liste') defilerVers(scrollSauve.current);
    vuePrecedente.current = etat.vue;
  }, [etat.vue]);

  const retenirPosition = useCallback(() => {
    scrollSauve.current = window.scrollY;
    memoriserVue(window.scrollY);
  }, [memoriserVue]);

  const ouvrirFiche = (fiche: Valeurs) => {
    retenirPosition();
    dispatch({ type: 'ouvrirFiche', fiche });
  };

  const nouvelleFiche = () => {
    if (etat.permissions.peutEcrire) retenirPosition();
    dispatch({ type: 'nouvelleFiche', valeurs: valeursNouvelleFiche(config, { modeFormation }) });
  };

  const modifierFiche = (fiche: Valeurs) => {
    if (etat.permissions.peutEcrire) retenirPosition();
    dispatch({
      type: 'modifierFiche',
      id: idDe(fiche),
      versionBase: versionDeBase(fiche),
      valeurs: valeursEdition(config, fiche),
    });
  };

  const changer = (cle: string, valeur: ValeurChamp) => dispatch({ type: 'changerValeur', cle, valeur });

  const enregistrer = async () => {
    const avant = etatCourant.current;
    const preparation = preparerEnregistrement(config, avant.valeursForm, avant.idEdite, avant.permissions);
    if (preparation.genre === 'refus') return dispatch({ type: 'enregistrementRefuse', message: preparation.message });
    if (preparation.genre === 'erreurs') return dispatch({ type: 'erreursFormulaire', erreurs: preparation.erreurs });
    if (enregistrementEnCours.current) return;
    const edition = avant.idEdite !== null;
    enregistrementEnCours.current = true;
    let resultat;
    try {
      resultat = await ecrivain.enregistrer(config.table, preparation.fiche, avant.versionBase);
    } finally {
      enregistrementEnCours.current = false;
    }
    const message = messageEnregistrement(edition, resultat.ok, resultat.message);
    if (!resultat.ok) return dispatch({ type: 'enregistrementEchec', message, conflit: resultat.conflit === true });
    if (!edition) supprimerBrouillon(config.id, modeFormation);
    dispatch({ type: 'enregistre', fiche: resultat.fiche ?? preparation.fiche, message });
    await charger();
    rappels.current.onDonneesModifiees();
  };

  const ouvrirCreationRapide = (champCle: string) => {
    const champ = config.champs.find((candidat) => candidat.cle === champCle);
    const cible = champ ? moduleCreationRapide(champ, etat.permissions.peutEcrire) : undefined;
    if (cible) dispatch({ type: 'ouvrirCreationRapide', champCle, cible, valeurs: valeursCreationRapide(cible) });
  };

  const creerRapidement = async () => {
    const creation = etatCourant.current.creationRapide;
    if (!creation || creation.enCours) return;
    const preparation = preparerCreationRapide(creation.cible, creation.valeurs, etatCourant.current.permissions.peutEcrire);
    if (!preparation.ok) return dispatch({ type: 'creationRapideEchec', erreur: preparation.erreur });
    dispatch({ type: 'creationRapideDebut' });
    const resultat = await ecrivain.enregistrer(creation.cible.table, preparation.fiche, 0);
    if (!resultat.ok) return dispatch({ type: 'creationRapideEchec', erreur: messageEchecCreationRapide(resultat) });
    const issue = issueCreationRapide(creation.cible, preparation.fiche, resultat);
    await charger();
    dispatch({ type: 'changerValeur', cle: creation.champCle, valeur: issue.cle });
    dispatch({ type: 'fermerCreationRapide' });
    rappels.current.onDonneesModifiees();
    dispatch({ type: 'message', texte: issue.message, genre: 'succes' });
  };

  const demanderSuppression = (ids: string[], libelle: string) => dispatch({ type: 'demanderSuppression', ids, libelle });

  const confirmerSuppression = async () => {
    const avant = etatCourant.current;
    const demande = avant.demandeSuppression;
    if (!demande || !avant.permissions.peutSupprimer || avant.suppressionEnCours) return;
    dispatch({ type: 'suppressionDebut' });
    const resultat = await ecrivain.supprimer(config.table, demande.ids);
    if (!resultat.ok) {
      dispatch({ type: 'suppressionEchec', message: resultat.message ?? '', supprimes: resultat.supprimes ?? [] });
      // The owner device stopped a deletion part way: the ids before the refusal are gone.
      if (resultat.supprimes?.length) {
        await charger();
        rappels.current.onDonneesModifiees();
      }
      return;
    }
    dispatch({ type: 'supprime', ids: demande.ids, message: messageSuppression(demande.ids.length) });
    await charger();
    rappels.current.onDonneesModifiees();
  };

  // Back key and back buttons: the innermost open layer closes first.
  useEffect(() => {
    const surRetour = (evenement: Event) => {
      const couche = coucheARefermer(etatCourant.current);
      if (!couche) return;
      evenement.preventDefault();
      dispatch(actionRefermer(couche));
    };
    window.addEventListener('vontar-back-module', surRetour);
    return () => window.removeEventListener('vontar-back-module', surRetour);
  }, []);

  return {
    etat,
    dispatch,
    visibles,
    partielle,
    indicateurs,
    ouvrirFiche,
    nouvelleFiche,
    modifierFiche,
    changer,
    enregistrer: () => void enregistrer(),
    ouvrirCreationRapide,
    creerRapidement: () => void creerRapidement(),
    demanderSuppression,
    confirmerSuppression: () => void confirmerSuppression(),
    // Selecting "all" of a list not yet read would select only its first rows.
    basculerTout: () => {
      if (!partielle) dispatch({ type: 'basculerTout', visibles: visibles.map(idDe) });
    },
    /** How a CSV import writes one record on a collaborator's device; undefined on the local store. */
    ecrireImport: distant ? async (fiche: Valeurs) => (await ecrivain.enregistrer(config.table, fiche, 0)).ok : undefined,
    /** After records were written from outside the form (CSV import): read them and tell the shell. */
    apresEcritureExterne: async () => {
      await charger();
      rappels.current.onDonneesModifiees();
    },
  };
}
