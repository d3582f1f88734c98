/**
 * The join screen of a collaborator's device: an invitation code first, then the sign-in with
 * identifiant, password and PIN, and at the first access the choice of personal secrets. The
 * rules and the requests are in `saisieRejoindre`; this screen keeps the typed values and shows
 * one sentence at a time in its error line.
 */
import { nettoyerPin } from '../../accounts/texteProgressionPin';
import { useId, useMemo, useState, type FormEvent, type ReactNode } from 'react';
import { APPLICATION } from '../../model/application';
import { CarteMessage } from '../../ui/CarteMessage';
import { lireSel, rejoindre, seConnecter, type ConnexionServeur } from '../collaborator/clientPartage';
import { libelleAppareil } from '../../accounts/invitations/libelleAppareil';
import { LogosDeverrouillage } from '../../accounts/LogosDeverrouillage';
import {
  CONTEXTE_DIRECT,
  soumettreCode,
  soumettreConnexion,
  type ContexteConnexion,
  type ReponseConnecte,
  type RequetesRejoindre,
  type SaisieConnexion,
} from './saisieRejoindre';
import '../../accounts/EcranDeverrouillage.css';
import './EcranRejoindre.css';

export interface ProprietesEcranRejoindre {
  structureNom?: string;
  inviteParam: string;
  messageInitial: string;
  onConnecte(reponse: ReponseConnecte): void;
  /** The owner device to talk to; the page's own origin by default. */
  connexion?: ConnexionServeur;
}

function connexionParDefaut(): ConnexionServeur {
  let stockageSession: Storage | undefined;
  try {
    stockageSession = globalThis.sessionStorage;
  } catch {
    stockageSession = undefined;
  }
  return { fetch: (...args) => globalThis.fetch(...args), stockageSession };
}

const SAISIE_VIDE: SaisieConnexion = {
  identifiant: '',
  motDePasse: '',
  pin: '',
  nouveauMotDePasse: '',
  confirmationMotDePasse: '',
  nouveauPin: '',
  confirmationPin: '',
};

function Champ({ id, libelle, children }: { id: string; libelle: string; children: ReactNode }) {
  return (
    <div className="vontar-champ">
      <label htmlFor={id}>{libelle}</label>
      {children}
    </div>
  );
}

export function EcranRejoindre({ structureNom, inviteParam, messageInitial, onConnecte, connexion }: ProprietesEcranRejoindre) {
  const requetes = useMemo<RequetesRejoindre>(() => {
    const c = connexion ?? connexionParDefaut();
    return {
      rejoindre: (code, libelle) => rejoindre(c, code, libelle),
      lireSel: (identifiant) => lireSel(c, identifiant),
      seConnecter: (demande) => seConnecter(c, demande),
    };
  }, [connexion]);
  const [mode, setMode] = useState<'invitation' | 'connexion'>('invitation');
  const [code, setCode] = useState(() => nettoyerPin(inviteParam));
  const [saisie, setSaisie] = useState<SaisieConnexion>(SAISIE_VIDE);
  const [contexte, setContexte] = useState<ContexteConnexion>(CONTEXTE_DIRECT);
  const [information, setInformation] = useState('');
  const [erreur, setErreur] = useState(messageInitial);
  const [attente, setAttente] = useState(false);
  const ids = useId();

  const changer = (cle: keyof SaisieConnexion, valeur: string) => setSaisie((avant) => ({ ...avant, [cle]: valeur }));
  const premier = contexte.premierAcces;
  const appareil = libelleAppareil(globalThis.navigator?.userAgent ?? '');

  async function validerCode(evenement: FormEvent) {
    evenement.preventDefault();
    if (attente) return;
    setErreur('');
    setInformation('');
    setAttente(true);
    const issue = await soumettreCode(code, requetes, appareil);
    setAttente(false);
    if (!issue.ok) return setErreur(issue.message);
    setContexte(issue.contexte);
    setSaisie((avant) => ({ ...avant, identifiant: issue.contexte.identifiant }));
    setInformation(issue.information);
    setMode('connexion');
  }

  async function seConnecterEquipe(evenement: FormEvent) {
    evenement.preventDefault();
    if (attente) return;
    setErreur('');
    setAttente(true);
    const issue = await soumettreConnexion(saisie, contexte, requetes, appareil);
    setAttente(false);
    setContexte(issue.contexte);
    if (!issue.ok) return setErreur(issue.message);
    onConnecte(issue.reponse);
  }

  const connexionDirecte = () => {
    setMode('connexion');
    // The identifiant becomes editable: the name of the invited collaborator no longer goes with it.
    setContexte({ ...CONTEXTE_DIRECT, identifiant: contexte.identifiant });
    setErreur('');
  };

  const champSecret = (cle: keyof SaisieConnexion, libelle: string, pin: boolean, testId?: string) => (
    <Champ id={`${ids}-${cle}`} libelle={libelle}>
      <input
        id={`${ids}-${cle}`}
        className={pin ? 'vontar-input vontar-deverrouillage-pin' : 'vontar-input'}
        data-testid={testId}
        type="password"
        inputMode={pin ? 'numeric' : undefined}
        maxLength={pin ? 6 : undefined}
        placeholder={pin ? '••••••' : undefined}
        autoComplete={pin ? 'off' : cle === 'motDePasse' ? 'current-password' : 'new-password'}
        value={saisie[cle]}
        onChange={(e) => changer(cle, pin ? nettoyerPin(e.target.value) : e.target.value)}
      />
    </Champ>
  );

  return (
    <section className="vontar-deverrouillage" data-testid="ecran-rejoindre-equipe" aria-labelledby={`${ids}-titre`}>
      <div className="vontar-carte vontar-deverrouillage-carte">
        <header className="vontar-deverrouillage-entete">
          <LogosDeverrouillage />
          <h1 id={`${ids}-titre`} className="vontar-rejoindre-titre">
            {mode === 'invitation' ? "Rejoindre l'équipe" : 'Connexion collaborateur'}
          </h1>
          <p className="vontar-deverrouillage-raison">
            {APPLICATION.titre} · {structureNom || "Réseau Wi-Fi local de l'équipe"}
          </p>
        </header>

        <div className="vontar-rejoindre-modes">
          <button
            type="button"
            className={mode === 'invitation' ? 'vontar-btn vontar-btn-primaire' : 'vontar-btn'}
            data-testid="onglet-rejoindre-invite"
            aria-pressed={mode === 'invitation'}
            onClick={() => {
              setMode('invitation');
              setErreur('');
            }}
          >
            Code d'invitation (15 min)
          </button>
          <button
            type="button"
            className={mode === 'connexion' ? 'vontar-btn vontar-btn-primaire' : 'vontar-btn'}
            data-testid="onglet-connexion-directe"
            aria-pressed={mode === 'connexion'}
            onClick={connexionDirecte}
          >
            Connexion directe
          </button>
        </div>

        <CarteMessage texte={information} genre="succes" testId="info-rejoindre" />
        <CarteMessage texte={erreur} genre="erreur" testId="erreur-rejoindre" />

        {mode === 'invitation' ? (
          <form className="vontar-rejoindre-form" data-testid="form-rejoindre-code" onSubmit={validerCode} noValidate>
            <p className="vontar-rejoindre-texte">
              Saisissez le code d'invitation à 6 chiffres (valable 15 minutes) communiqué par le Propriétaire de l'appareil
              maître.
            </p>
            <Champ id={`${ids}-code`} libelle="Code d'invitation à 6 chiffres *">
              <input
                id={`${ids}-code`}
                className="vontar-input vontar-rejoindre-code"
                data-testid="wifi-input-code"
                type="text"
                inputMode="numeric"
                autoComplete="one-time-code"
                maxLength={6}
                placeholder="000000"
                value={code}
                onChange={(e) => setCode(nettoyerPin(e.target.value))}
              />
            </Champ>
            <button
              type="submit"
              className="vontar-btn vontar-btn-primaire vontar-deverrouillage-bouton"
              data-testid="btn-verifier-invitation-wifi"
              disabled={attente}
            >
              {attente ? 'Vérification en cours...' : "Valider le code d'invitation"}
            </button>
          </form>
        ) : (
          <form
            className="vontar-rejoindre-form"
            data-testid="form-connexion-collaborateur"
            onSubmit={seConnecterEquipe}
            noValidate
          >
            {contexte.nom ? (
              <p className="vontar-rejoindre-texte">
                Collaborateur : <strong>{contexte.nom}</strong>
              </p>
            ) : null}
            <Champ id={`${ids}-identifiant`} libelle="Identifiant collaborateur *">
              <input
                id={`${ids}-identifiant`}
                className="vontar-input"
                data-testid="wifi-login-identifiant"
                type="text"
                autoComplete="username"
                autoCapitalize="none"
                spellCheck={false}
                readOnly={contexte.codeValide !== ''}
                value={saisie.identifiant}
                onChange={(e) => {
                  changer('identifiant', e.target.value);
                  // Another identifiant is another account: its salt is asked again.
                  if (!contexte.codeValide) setContexte((avant) => ({ ...avant, sel: '' }));
                }}
              />
            </Champ>
            {contexte.aMotDePasse
              ? champSecret(
                  'motDePasse',
                  premier ? 'Mot de passe initial (remis par le Propriétaire) *' : 'Mot de passe personnel *',
                  false,
                  'wifi-login-mdp',
                )
              : null}
            {champSecret(
              'pin',
              premier ? 'Code PIN initial à 6 chiffres *' : 'Code PIN personnel à 6 chiffres *',
              true,
              'wifi-login-pin',
            )}
            {premier ? (
              <fieldset className="vontar-rejoindre-perso" data-testid="bloc-personnalisation-premier-acces">
                <legend>Premier accès — Personnalisation obligatoire</legend>
                {champSecret('nouveauMotDePasse', 'Nouveau mot de passe personnel (6+ car.) *', false, 'wifi-nouveau-mdp')}
                {champSecret('confirmationMotDePasse', 'Confirmer le nouveau mot de passe *', false, 'wifi-confirmation-mdp')}
                {champSecret('nouveauPin', 'Nouveau PIN (6 chiffres) *', true, 'wifi-nouveau-pin')}
                {champSecret('confirmationPin', 'Confirmer le nouveau PIN *', true, 'wifi-confirmation-pin')}
              </fieldset>
            ) : null}
            <button
              type="submit"
              className="vontar-btn vontar-btn-primaire vontar-deverrouillage-bouton"
              data-testid="btn-connexion-collaborateur-wifi"
              disabled={attente}
            >
              {attente
                ? 'Authentification sécurisée...'
                : premier
                  ? "Enregistrer mes accès et ouvrir l'application"
                  : "Se connecter à l'équipe"}
            </button>
          </form>
        )}
      </div>
    </section>
  );
}
