import { useCallback, useEffect, useMemo, useReducer, useRef, useState } from 'react';
import type { Compte } from '../accounts/Compte';
import { surveillerInactivite, DELAI_INACTIVITE_PROPRIETAIRE_MS } from '../accounts/surveillerInactivite';
import { MESSAGE_DECONNEXION_WIFI, messageExpiration, RAISON_VERROUILLAGE_MANUEL } from '../accounts/messageExpiration';
import { hotePresent } from '../host/hotePresent';
import { BanniereCollaborateur } from '../sharing/collaborator/BanniereCollaborateur';
import {
  CHEMIN_REJOINDRE,
  detecterCollaborateur,
  type DetectionCollaborateur,
} from '../sharing/collaborator/detecterCollaborateur';
import { useCollaborateur } from '../sharing/collaborator/useCollaborateur';
import { usePartageProprietaire } from './sharing/usePartageProprietaire';
import { libelleRole, permissionsDe } from '../accounts/permissionsDe';
import { deverrouillerSession, verrouillerSession } from '../accounts/demarrerSession';
import { lireComptes } from '../accounts/tableComptes';
import { EcranDeverrouillage } from '../accounts/EcranDeverrouillage';
import { fusionnerStructure, STRUCTURE_DEFAUT, type Structure } from '../documents/identity/Structure';
import { CATALOGUE } from '../model/catalogue/catalogue';
import { lireDernieresEntrees } from '../store/journaliser';
import type { EntreeJournal } from '../store/EntreeJournal';
import { appliquerPreferencesFormulaire, lirePreferencesFormulaire } from '../workspace/display/lirePreferencesFormulaire';
import { appliquerTheme, lireTheme, type Theme } from '../workspace/display/appliquerTheme';
import { Coquille } from './frame/Coquille';
import { EnTeteMinimal } from './frame/EnTete';
import { ModaleModificationsNonEnregistrees } from '../ui/ModaleModificationsNonEnregistrees';
import type { ContexteCadre } from './frame/ContexteCadre';
import { useClavierVirtuel } from './layout/useClavierVirtuel';
import { useDispositionTelephone } from '../ui/layout/useDispositionTelephone';
import { demanderRetour, useEvenementRetour } from './navigation/useEvenementRetour';
import { EVENEMENT_RETOUR_SAUVEGARDE } from './screens/sauvegarde/evenementRetourSauvegarde';
import { useTitreAjuste } from './layout/useTitreAjuste';
import { ecranAutorise } from './navigation/ecrans';
import { casRetour, etatNavigationInitial, reduireNavigation, type Deplacement } from './navigation/reduireNavigation';
import type { VueModule } from '../workspace/module/reduireEspace';
import { compterFichesLocales, compterFichesPartagees, type ComptesFiches } from './compterFichesLocales';
import { EcranActif } from './screens/EcranActif';
import { ECRANS_DIFFERES, prechargerEcransCollaborateur } from './screens/ecransDifferes';
import { demarrerPoste } from './demarrerPoste';
import { prechaufferModules } from './prechaufferModules';
import { APPLICATION } from '../model/application';
import { prefixeTelephone } from '../model/pays';
import { CarteMessage } from '../ui/CarteMessage';

const {
  rejoindre: EcranRejoindre,
  assistant: AssistantDemarrage,
  equipe: EcranEquipe,
  conflits: ModaleConflits,
} = ECRANS_DIFFERES;

type Phase = { genre: 'chargement' } | { genre: 'erreur'; message: string } | { genre: 'collaborateur' } | { genre: 'pret' };

const AUCUNE_PERMISSION = permissionsDe(null);

export function Application() {
  const [phase, setPhase] = useState<Phase>({ genre: 'chargement' });
  const [detection, setDetection] = useState<DetectionCollaborateur | null>(null);
  const [comptes, setComptes] = useState<Compte[]>([]);
  const [compteLocal, setCompte] = useState<Compte | null>(null);
  const [verrouille, setVerrouille] = useState(false);
  const [raisonVerrouillage, setRaisonVerrouillage] = useState('');
  const [structureLocale, setStructure] = useState<Structure>(() => fusionnerStructure(undefined));
  const [comptesFichesLocaux, setComptesFiches] = useState<ComptesFiches>({});
  const [theme, setTheme] = useState<Theme>(() => lireTheme());
  const [navigation, dispatch] = useReducer(reduireNavigation, CATALOGUE[0]!.id, etatNavigationInitial);
  const [modeFormation, setModeFormation] = useState(false);
  const [barrePliee, setBarrePliee] = useState(false);
  const [entreesJournal, setEntreesJournal] = useState<EntreeJournal[]>([]);
  // Raised when changes written elsewhere (pulled from collaborators, a package) reach the store: open lists read again.
  const [generationDonnees, setGenerationDonnees] = useState(0);

  // A collaborator's page works on the owner's data through the sharing server; the owner device on its own store.
  const modeCollaborateur = phase.genre === 'collaborateur';
  const collab = useCollaborateur(modeCollaborateur, detection);
  const compte = modeCollaborateur ? collab.compte : compteLocal;
  const structure = modeCollaborateur ? (collab.structure ?? structureLocale) : structureLocale;
  const comptesFichesPartages = useMemo(() => compterFichesPartagees(collab.tables), [collab.tables]);
  const comptesFiches = modeCollaborateur ? comptesFichesPartages : comptesFichesLocaux;

  const telephone = useDispositionTelephone([compte?.id, phase.genre, verrouille, navigation.ecran]);
  useClavierVirtuel();

  const permissions = compte ? permissionsDe(compte.role) : AUCUNE_PERMISSION;
  const pret = phase.genre === 'pret' || (modeCollaborateur && collab.pret);
  const coquilleVisible = pret && compte !== null && (modeCollaborateur || !verrouille);
  const titreDeverrouillage = useTitreAjuste<HTMLHeadingElement>(14, 20, phase.genre === 'pret' && compte !== null && verrouille);

  // Reads may finish out of order: only the latest one of each kind is shown.
  const dernierComptage = useRef(0);
  const derniereLectureJournal = useRef(0);

  const recompter = useCallback(async () => {
    const numero = ++dernierComptage.current;
    try {
      const comptes = await compterFichesLocales();
      if (numero === dernierComptage.current) setComptesFiches(comptes);
    } catch {
      // Counts are informative: the screens keep working when a count cannot be read.
    }
  }, []);

  const relireComptes = useCallback(async () => {
    try {
      const lus = await lireComptes();
      setComptes(lus);
      // The current account follows its stored copy (a collaborator's first access changes it).
      setCompte((courant) => (courant ? (lus.find((c) => c.id === courant.id) ?? courant) : courant));
    } catch {
      // The list stays as it was; the next visit reads again.
    }
  }, []);

  const partage = usePartageProprietaire({
    actif: phase.genre === 'pret' && compteLocal !== null,
    compte: compteLocal,
    structure: structureLocale,
    apresChangements: () => {
      void recompter();
      setGenerationDonnees((n) => n + 1);
    },
    apresComptes: () => void relireComptes(),
  });

  const { demarrer: demarrerPartage } = partage;

  // Start-up, once.
  useEffect(() => {
    let annule = false;
    // A join link, or the page as the sharing server serves it: the join screen's file is fetched
    // while the owner device is asked who this page is for, not after.
    const lien = new URLSearchParams(window.location.search).has('invite') || window.location.pathname.includes(CHEMIN_REJOINDRE);
    if (lien || document.querySelector('meta[name="vontar-wifi-host"]')) void EcranRejoindre.precharger();
    void (async () => {
      const detecte = await detecterCollaborateur({
        location: window.location,
        document,
        hotePresent: hotePresent(),
        fetch: (entree, options) => window.fetch(entree, options),
      });
      if (annule) return;
      if (detecte.estSecondaire) {
        setDetection(detecte);
        setPhase({ genre: 'collaborateur' });
        return;
      }
      const resultat = await demarrerPoste();
      if (annule) return;
      if (!resultat.ok) {
        setPhase({ genre: 'erreur', message: resultat.message });
        return;
      }
      const d = resultat.depart;
      setComptes(d.comptes);
      setCompte(d.compteCourant);
      setVerrouille(d.verrouille);
      setRaisonVerrouillage(d.raisonVerrouillage);
      setStructure(d.structure);
      setComptesFiches(d.comptesFiches);
      demarrerPartage(d.invitations, d.statutServeur);
      setPhase({ genre: 'pret' });
    })();
    return () => {
      annule = true;
    };
  }, [demarrerPartage]);

  // Theme and form display follow the signed-in account and the layout.
  useEffect(() => {
    const lu = lireTheme(compte?.id);
    appliquerTheme(lu, compte?.id);
    setTheme(lu);
  }, [compte?.id]);
  useEffect(() => {
    appliquerPreferencesFormulaire(lirePreferencesFormulaire(compte?.id), compte?.id);
  }, [compte?.id, telephone]);

  const verrouiller = useCallback((raison: string = RAISON_VERROUILLAGE_MANUEL) => {
    const etat = verrouillerSession(raison);
    setVerrouille(etat.verrouille);
    setRaisonVerrouillage(etat.raisonVerrouillage);
    dispatch({ type: 'fermerTiroirs' });
  }, []);

  const proprietaireOuvert = coquilleVisible && !modeCollaborateur;
  useEffect(() => (proprietaireOuvert ? prechaufferModules() : undefined), [proprietaireOuvert]);
  const collaborateurOuvert = coquilleVisible && modeCollaborateur;
  useEffect(() => (collaborateurOuvert ? prechargerEcransCollaborateur() : undefined), [collaborateurOuvert]);

  // Inactivity watch while an owner session is open (a collaborator's page has its own, shorter one).
  useEffect(() => {
    if (!proprietaireOuvert) return;
    return surveillerInactivite({
      delaiMs: DELAI_INACTIVITE_PROPRIETAIRE_MS,
      onExpire: (cause) => verrouiller(messageExpiration(cause, false)),
    });
  }, [proprietaireOuvert, verrouiller]);

  // What each arrival needs.
  useEffect(() => {
    const arrivee = navigation.arrivee;
    if (!arrivee) return;
    if (arrivee.par === 'ouverture') window.scrollTo(0, 0);
    if (modeCollaborateur) return;
    if (arrivee.ecran === 'accueil') void recompter();
    if (arrivee.ecran === 'equipe' && arrivee.par === 'ouverture') void relireComptes();
    if (arrivee.ecran === 'journal' && arrivee.par === 'ouverture') {
      const numero = ++derniereLectureJournal.current;
      setEntreesJournal([]);
      void lireDernieresEntrees(80)
        .catch(() => [])
        .then((entrees) => {
          if (numero === derniereLectureJournal.current) setEntreesJournal(entrees);
        });
    }
  }, [navigation.arrivee, recompter, relireComptes, modeCollaborateur]);

  const aller = useCallback(
    (deplacement: Deplacement) => {
      if (deplacement.genre === 'ecran' && !ecranAutorise(deplacement.ecran, permissions, modeCollaborateur)) return;
      dispatch({ type: 'aller', deplacement });
    },
    [permissions, modeCollaborateur],
  );

  const conflits = modeCollaborateur ? collab.conflits : partage.conflits;
  const viderConflits = () => {
    if (modeCollaborateur) for (const conflit of collab.conflits) collab.retirerConflit(conflit);
    else partage.viderConflits();
  };

  useEvenementRetour(() => {
    if (!coquilleVisible) return;
    const cas = casRetour({
      calendrierOuvert: document.querySelector('.vontar-cal-popover') !== null,
      navigationRetenue: navigation.retenue !== null,
      modaleSauvegardeOuverte: document.querySelector('[data-testid="modal-sauvegarde"]') !== null,
      conflitsEnAttente: conflits.length > 0,
      tiroirOuvert: navigation.tiroirModules || navigation.tiroirPlus,
    });
    const fenetre = window as unknown as { __vontarBackHandled?: boolean };
    switch (cas) {
      case 'calendrier':
        window.dispatchEvent(new Event('vontar-back-cal'));
        break;
      case 'navigationRetenue':
        dispatch({ type: 'continuerSaisie' });
        break;
      case 'modaleSauvegarde':
        window.dispatchEvent(new Event(EVENEMENT_RETOUR_SAUVEGARDE));
        break;
      case 'conflits':
        viderConflits();
        break;
      case 'tiroirs':
        dispatch({ type: 'fermerTiroirs' });
        break;
      case 'module': {
        const evenement = new Event('vontar-back-module', { cancelable: true });
        window.dispatchEvent(evenement);
        if (evenement.defaultPrevented) break;
        if (navigation.ecran === 'accueil' && navigation.pile.length === 0) return;
        dispatch({ type: 'reculer' });
        break;
      }
    }
    fenetre.__vontarBackHandled = true;
  });

  // Stable callbacks: the workspace reports through effects that depend on them.
  const surModification = useCallback((modifie: boolean) => dispatch({ type: 'formulaireModifie', modifie }), []);
  const surVueModule = useCallback((vue: VueModule) => dispatch({ type: 'vueModule', vue }), []);
  // The module is already the current one; only the mode changes.
  const surEntrainement = useCallback(() => setModeFormation(true), []);

  const { signalerModification } = partage;
  /** Local records changed: counts again, and while sharing the collaborators get them at once. */
  const apresModificationLocale = useCallback(async () => {
    if (modeCollaborateur) return;
    signalerModification();
    await recompter();
  }, [modeCollaborateur, signalerModification, recompter]);

  const basculerTheme = () => {
    const suivant: Theme = theme === 'clair' ? 'sombre' : 'clair';
    appliquerTheme(suivant, compte?.id);
    setTheme(suivant);
  };

  const ouvrirSession = (ouvert: Compte) => {
    const etat = deverrouillerSession(ouvert);
    setCompte(ouvert);
    setVerrouille(etat.verrouille);
    setRaisonVerrouillage(etat.raisonVerrouillage);
    dispatch({ type: 'formulaireModifie', modifie: false });
    dispatch({ type: 'aller', deplacement: { genre: 'ecran', ecran: 'accueil' } });
  };

  const terminerAssistant = async (identifiant: string, pin: string, identite: Structure) => {
    const { creerCompteProprietaire } = await import('../accounts/creerCompteProprietaire');
    const resultat = await creerCompteProprietaire({
      identifiant,
      pin,
      structure: { ...identite },
      structureParDefaut: { ...STRUCTURE_DEFAUT },
      nomStructure: identite.nomOrganisme,
    });
    if (!resultat.ok) return resultat;
    setComptes([resultat.compte]);
    setStructure(fusionnerStructure(resultat.structure));
    ouvrirSession(resultat.compte);
    void recompter();
    return { ok: true };
  };

  if (phase.genre === 'chargement' || (modeCollaborateur && !collab.pret)) {
    return <p className="vontar-chargement">Chargement de {APPLICATION.titre}...</p>;
  }
  if (phase.genre === 'erreur') {
    return (
      <>
        <EnTeteMinimal telephone={telephone} />
        <div className="vontar-porte">
          <div className="vontar-carte" data-testid="erreur-demarrage">
            <h2>Démarrage impossible</h2>
            <CarteMessage texte={phase.message} genre="erreur" />
            <p>
              <button type="button" className="vontar-btn vontar-btn-primaire" onClick={() => window.location.reload()}>
                Réessayer
              </button>
            </p>
          </div>
        </div>
      </>
    );
  }
  if (modeCollaborateur && !compte) {
    return (
      <>
        <EnTeteMinimal telephone={telephone} />
        <EcranRejoindre
          structureNom={detection?.structure_nom}
          inviteParam={detection?.inviteParam ?? ''}
          messageInitial={collab.messageRejoindre}
          onConnecte={(reponse) => {
            collab.surConnecte(reponse);
            dispatch({ type: 'formulaireModifie', modifie: false });
            dispatch({ type: 'aller', deplacement: { genre: 'ecran', ecran: 'accueil' } });
          }}
        />
      </>
    );
  }
  if (!compte) {
    return (
      <>
        <EnTeteMinimal telephone={telephone} />
        <AssistantDemarrage onTerminer={terminerAssistant} />
      </>
    );
  }
  if (verrouille && !modeCollaborateur) {
    return (
      <>
        <EnTeteMinimal telephone={telephone} />
        <EcranDeverrouillage
          comptes={comptes}
          raisonVerrouillage={raisonVerrouillage}
          onConnecte={ouvrirSession}
          refTitre={titreDeverrouillage}
        />
      </>
    );
  }

  const deconnecterWifi = () => {
    dispatch({ type: 'fermerTiroirs' });
    void collab.deconnecter(MESSAGE_DECONNEXION_WIFI);
  };

  const c: ContexteCadre = {
    navigation,
    permissions,
    modeCollaborateur,
    compte,
    theme,
    modules: CATALOGUE,
    barreLateralePliee: barrePliee,
    aller,
    reculer: demanderRetour,
    basculerTheme,
    verrouiller: modeCollaborateur ? deconnecterWifi : () => verrouiller(),
    basculerTiroirModules: () => dispatch({ type: 'basculerTiroirModules' }),
    basculerTiroirPlus: () => dispatch({ type: 'basculerTiroirPlus' }),
    fermerTiroirs: () => dispatch({ type: 'fermerTiroirs' }),
    basculerBarreLaterale: () => setBarrePliee((plie) => !plie),
  };

  return (
    <Coquille
      c={c}
      telephone={telephone}
      modeFormation={modeFormation}
      onQuitterFormation={() => setModeFormation(false)}
      banniere={
        modeCollaborateur ? (
          <BanniereCollaborateur
            enLigne={collab.enLigne}
            compte={compte}
            enAttente={collab.enAttente}
            autresEnAttente={collab.autresEnAttente}
            onSynchroniser={() => void collab.synchroniser()}
            onDeconnecter={deconnecterWifi}
          />
        ) : null
      }
      modales={
        <>
          {navigation.retenue ? (
            <ModaleModificationsNonEnregistrees
              contexte="navigation"
              onContinuer={() => dispatch({ type: 'continuerSaisie' })}
              onQuitter={() => dispatch({ type: 'quitterSansEnregistrer' })}
            />
          ) : null}
          {conflits.length > 0 ? (
            <ModaleConflits
              conflits={conflits}
              onResoudre={(conflit, choix) =>
                modeCollaborateur ? collab.resoudreConflit(conflit, choix) : partage.resoudre(conflit, choix)
              }
              onFermer={viderConflits}
            />
          ) : null}
        </>
      }
    >
      <EcranActif
        c={c}
        compte={compte}
        libelleRole={libelleRole(compte.role)}
        structure={structure}
        comptesFiches={comptesFiches}
        telephone={telephone}
        entreesJournal={entreesJournal}
        enLigne={!modeCollaborateur || collab.enLigne}
        generationDonnees={generationDonnees}
        partage={modeCollaborateur ? { tables: collab.tables, muter: collab.muter } : null}
        onStructure={(enregistree) => {
          setStructure(enregistree);
          signalerModification();
        }}
        onChargerExemples={async () => {
          try {
            const { genererExemples } = await import('../store/genererExemples');
            await genererExemples(compte.identifiant);
          } finally {
            await apresModificationLocale();
            // A module opened while the samples were being written (one per transaction) may
            // have read only some of them: it reads again now that all are there.
            setGenerationDonnees((n) => n + 1);
          }
        }}
        onDonneesModifiees={apresModificationLocale}
        modeFormation={modeFormation}
        onDirtyChange={surModification}
        onVueChange={surVueModule}
        onEntrainerFormulaire={surEntrainement}
        onDemarrerPratique={(moduleId) => {
          setModeFormation(true);
          aller({ genre: 'module', moduleId });
        }}
        equipe={() => (
          <EcranEquipe
            compte={compte}
            comptes={comptes}
            onComptesModifies={relireComptes}
            structure={structure}
            prefixeTelephone={prefixeTelephone(structureLocale.paysCode)}
            invitations={partage.invitations}
            onInvitations={partage.setInvitations}
            invitationCourante={partage.invitationCourante}
            onInvitationCourante={partage.setInvitationCourante}
            statutServeur={partage.statut}
            basculerPartage={partage.basculer}
            revoquerAppareil={partage.revoquer}
            apresChangementEquipe={partage.apresChangementEquipe}
            exporterPaquet={partage.exporter}
            importerPaquet={partage.importer}
            annonce={partage.annonce}
            refusWifi={partage.refus}
            viderRefusWifi={partage.viderRefus}
          />
        )}
      />
    </Coquille>
  );
}
