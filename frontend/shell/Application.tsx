import { useCallback, useEffect, useReducer, useRef, useState } from 'react';
import type { Compte } from '../accounts/Compte';
import { surveillerInactivite, DELAI_INACTIVITE_PROPRIETAIRE_MS } from '../accounts/surveillerInactivite';
import { messageExpiration, RAISON_VERROUILLAGE_MANUEL } from '../accounts/messageExpiration';
import { creerCompteProprietaire } from '../accounts/creerCompteProprietaire';
import { libelleRole, permissionsDe } from '../accounts/permissionsDe';
import { deverrouillerSession, verrouillerSession } from '../accounts/demarrerSession';
import { lireComptes } from '../accounts/tableComptes';
import { EcranDeverrouillage } from '../accounts/EcranDeverrouillage';
import { fusionnerStructure, STRUCTURE_DEFAUT, type Structure } from '../documents/identity/Structure';
import { CATALOGUE } from '../model/catalogue/catalogue';
import { lireDernieresEntrees } from '../store/journaliser';
import type { EntreeJournal } from '../store/EntreeJournal';
import { genererExemples } from '../store/genererExemples';
import { appliquerPreferencesFormulaire, lirePreferencesFormulaire } from '../workspace/display/lirePreferencesFormulaire';
import { appliquerTheme, lireTheme, type Theme } from '../workspace/display/appliquerTheme';
import { AssistantDemarrage } from './firstStart/AssistantDemarrage';
import { Coquille } from './frame/Coquille';
import { EnTeteMinimal } from './frame/EnTete';
import { ModaleModificationsNonEnregistrees } from '../ui/ModaleModificationsNonEnregistrees';
import type { ContexteCadre } from './frame/ContexteCadre';
import { useClavierVirtuel } from './layout/useClavierVirtuel';
import { useDispositionTelephone } from '../ui/layout/useDispositionTelephone';
import { demanderRetour, useEvenementRetour } from './navigation/useEvenementRetour';
import { EVENEMENT_RETOUR_SAUVEGARDE } from './screens/sauvegarde/ModaleSauvegarde';
import { useTitreAjuste } from './layout/useTitreAjuste';
import { ecranAutorise } from './navigation/ecrans';
import { casRetour, etatNavigationInitial, reduireNavigation, type Deplacement } from './navigation/reduireNavigation';
import type { VueModule } from '../workspace/module/reduireEspace';
import { compterFichesLocales, type ComptesFiches } from './compterFichesLocales';
import { EcranActif } from './screens/EcranActif';
import { demarrerPoste, estPageCollaborateur, prechaufferModules } from './demarrerPoste';
import { APPLICATION } from '../model/application';
import { CarteMessage } from '../ui/CarteMessage';

type Phase = { genre: 'chargement' } | { genre: 'erreur'; message: string } | { genre: 'collaborateur' } | { genre: 'pret' };

const AUCUNE_PERMISSION = permissionsDe(null);

export function Application() {
  const [phase, setPhase] = useState<Phase>({ genre: 'chargement' });
  const [comptes, setComptes] = useState<Compte[]>([]);
  const [compte, setCompte] = useState<Compte | null>(null);
  const [verrouille, setVerrouille] = useState(false);
  const [raisonVerrouillage, setRaisonVerrouillage] = useState('');
  const [structure, setStructure] = useState<Structure>(() => fusionnerStructure(undefined));
  const [comptesFiches, setComptesFiches] = useState<ComptesFiches>({});
  const [theme, setTheme] = useState<Theme>(() => lireTheme());
  const [navigation, dispatch] = useReducer(reduireNavigation, CATALOGUE[0]!.id, etatNavigationInitial);
  const [modeFormation, setModeFormation] = useState(false);
  const [barrePliee, setBarrePliee] = useState(false);
  const [entreesJournal, setEntreesJournal] = useState<EntreeJournal[]>([]);

  const telephone = useDispositionTelephone([compte?.id, phase.genre, verrouille, navigation.ecran]);
  useClavierVirtuel();

  const permissions = compte ? permissionsDe(compte.role) : AUCUNE_PERMISSION;
  const coquilleVisible = phase.genre === 'pret' && compte !== null && !verrouille;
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

  // Start-up, once.
  useEffect(() => {
    let annule = false;
    if (estPageCollaborateur()) {
      setPhase({ genre: 'collaborateur' });
      return;
    }
    void demarrerPoste().then((resultat) => {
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
      setPhase({ genre: 'pret' });
    });
    return () => {
      annule = true;
    };
  }, []);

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

  useEffect(() => (coquilleVisible ? prechaufferModules() : undefined), [coquilleVisible]);

  // Inactivity watch while a session is open.
  useEffect(() => {
    if (!coquilleVisible) return;
    return surveillerInactivite({
      delaiMs: DELAI_INACTIVITE_PROPRIETAIRE_MS,
      onExpire: (cause) => verrouiller(messageExpiration(cause, false)),
    });
  }, [coquilleVisible, verrouiller]);

  // What each arrival needs.
  useEffect(() => {
    const arrivee = navigation.arrivee;
    if (!arrivee) return;
    if (arrivee.par === 'ouverture') window.scrollTo(0, 0);
    if (arrivee.ecran === 'accueil') void recompter();
    if (arrivee.ecran === 'equipe' && arrivee.par === 'ouverture')
      void lireComptes()
        .then(setComptes)
        .catch(() => undefined);
    if (arrivee.ecran === 'journal' && arrivee.par === 'ouverture') {
      const numero = ++derniereLectureJournal.current;
      setEntreesJournal([]);
      void lireDernieresEntrees(80)
        .catch(() => [])
        .then((entrees) => {
          if (numero === derniereLectureJournal.current) setEntreesJournal(entrees);
        });
    }
  }, [navigation.arrivee, recompter]);

  const aller = useCallback(
    (deplacement: Deplacement) => {
      if (deplacement.genre === 'ecran' && !ecranAutorise(deplacement.ecran, permissions, false)) return;
      dispatch({ type: 'aller', deplacement });
    },
    [permissions],
  );

  useEvenementRetour(() => {
    if (!coquilleVisible) return;
    const cas = casRetour({
      calendrierOuvert: document.querySelector('.vontar-cal-popover') !== null,
      navigationRetenue: navigation.retenue !== null,
      modaleSauvegardeOuverte: document.querySelector('[data-testid="modal-sauvegarde"]') !== null,
      conflitsEnAttente: false,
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

  if (phase.genre === 'chargement') {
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
  if (phase.genre === 'collaborateur') {
    return (
      <>
        <EnTeteMinimal telephone={telephone} />
        <div className="vontar-porte">
          <div className="vontar-carte" data-testid="ecran-rejoindre">
            <h2>Rejoindre l'équipe</h2>
            <p>La connexion des collaborateurs par Wi-Fi n'est pas encore disponible dans cette version.</p>
          </div>
        </div>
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
  if (verrouille) {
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

  const c: ContexteCadre = {
    navigation,
    permissions,
    modeCollaborateur: false,
    compte,
    theme,
    modules: CATALOGUE,
    barreLateralePliee: barrePliee,
    aller,
    reculer: demanderRetour,
    basculerTheme,
    verrouiller: () => verrouiller(),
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
      modales={
        navigation.retenue ? (
          <ModaleModificationsNonEnregistrees
            contexte="navigation"
            onContinuer={() => dispatch({ type: 'continuerSaisie' })}
            onQuitter={() => dispatch({ type: 'quitterSansEnregistrer' })}
          />
        ) : null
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
        onStructure={setStructure}
        onChargerExemples={async () => {
          try {
            await genererExemples(compte.identifiant);
          } finally {
            await recompter();
          }
        }}
        onDonneesModifiees={recompter}
        modeFormation={modeFormation}
        onDirtyChange={surModification}
        onVueChange={surVueModule}
        onEntrainerFormulaire={surEntrainement}
        onDemarrerPratique={(moduleId) => {
          setModeFormation(true);
          aller({ genre: 'module', moduleId });
        }}
      />
    </Coquille>
  );
}
