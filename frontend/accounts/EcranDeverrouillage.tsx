/**
 * The local unlock screen of the owner device: any active account opens the application
 * again with its 6-digit PIN. The PIN lives in the field's state only until it has been
 * checked; the check itself is in `unlockCheck`.
 */
import { useId, useRef, useState, type FormEvent, type Ref } from 'react';
import { APPLICATION } from '../model/application';
import { CarteMessage } from '../ui/CarteMessage';
import { Icone } from '../ui/Icone';
import type { Compte } from './Compte';
import { LogosDeverrouillage } from './LogosDeverrouillage';
import { RAISON_PAR_DEFAUT } from './messageExpiration';
import { verifierDeverrouillage } from './verifierDeverrouillage';
import {
  comptesActifs,
  identifiantDeDepart,
  libelleCompte,
  LONGUEUR_PIN,
  nettoyerPin,
  texteProgressionPin,
} from './texteProgressionPin';
import './EcranDeverrouillage.css';

export interface ProprietesEcranDeverrouillage {
  comptes: readonly Compte[];
  raisonVerrouillage?: string;
  onConnecte: (compte: Compte) => void;
  /** Extra class on the screen's root. */
  className?: string;
  /** The title element, for the shell's title fitting (it also carries `vontar-deverrouillage-titre`). */
  refTitre?: Ref<HTMLHeadingElement>;
}

export function EcranDeverrouillage({
  comptes,
  raisonVerrouillage,
  onConnecte,
  className,
  refTitre,
}: ProprietesEcranDeverrouillage) {
  const [identifiant, setIdentifiant] = useState(() => identifiantDeDepart(comptes));
  const [pin, setPin] = useState('');
  const [erreur, setErreur] = useState('');
  const [verification, setVerification] = useState(false);
  const champPin = useRef<HTMLInputElement>(null);
  const ids = useId();

  const actifs = comptesActifs(comptes);
  const enListe = actifs.length > 1;

  async function soumettre(evenement: FormEvent<HTMLFormElement>) {
    evenement.preventDefault();
    if (verification) return;
    setVerification(true);
    const resultat = await verifierDeverrouillage(comptes, identifiant, pin);
    setVerification(false);
    if (resultat.ok) {
      setPin('');
      setErreur('');
      onConnecte(resultat.compte);
      return;
    }
    setErreur(resultat.message);
    if (resultat.viderPin) {
      setPin('');
      champPin.current?.focus();
    }
  }

  const changerIdentifiant = (valeur: string) => {
    setIdentifiant(valeur);
    setErreur('');
  };

  const proprietesCompte = {
    id: `${ids}-compte`,
    className: 'vontar-input',
    'data-testid': 'login-identifiant',
    value: identifiant,
  };

  return (
    <section
      className={className ? `vontar-deverrouillage ${className}` : 'vontar-deverrouillage'}
      data-testid="ecran-connexion"
      aria-labelledby={`${ids}-titre`}
    >
      <form className="vontar-carte vontar-deverrouillage-carte" onSubmit={soumettre} noValidate>
        <header className="vontar-deverrouillage-entete">
          <LogosDeverrouillage testIdLogo="logo-deverrouillage" />
          <h1 id={`${ids}-titre`} ref={refTitre} className="vontar-deverrouillage-titre">
            {APPLICATION.titre}
          </h1>
          <p className="vontar-deverrouillage-raison" data-testid="raison-verrouillage">
            {raisonVerrouillage || RAISON_PAR_DEFAUT}
          </p>
        </header>

        <div className="vontar-champ">
          <label htmlFor={`${ids}-compte`}>Compte *</label>
          {enListe ? (
            <select {...proprietesCompte} onChange={(e) => changerIdentifiant(e.target.value)}>
              {actifs.map((compte) => (
                <option key={compte.id} value={compte.identifiant}>
                  {libelleCompte(compte)}
                </option>
              ))}
            </select>
          ) : (
            <input
              {...proprietesCompte}
              type="text"
              autoComplete="username"
              autoCapitalize="none"
              autoCorrect="off"
              spellCheck={false}
              onChange={(e) => changerIdentifiant(e.target.value)}
            />
          )}
        </div>

        <div className="vontar-champ">
          <label htmlFor={`${ids}-pin`}>Code PIN (6 chiffres) *</label>
          <input
            ref={champPin}
            id={`${ids}-pin`}
            className="vontar-input vontar-deverrouillage-pin"
            data-testid="login-pin"
            type="password"
            inputMode="numeric"
            pattern="[0-9]*"
            maxLength={LONGUEUR_PIN}
            autoComplete="off"
            placeholder="••••••"
            autoFocus={identifiant !== ''}
            value={pin}
            readOnly={verification}
            aria-describedby={`${ids}-progression`}
            aria-invalid={erreur ? true : undefined}
            onChange={(e) => {
              setPin(nettoyerPin(e.target.value));
              setErreur('');
            }}
          />
          <div className="vontar-deverrouillage-points" aria-hidden="true" data-testid="points-pin">
            {Array.from({ length: LONGUEUR_PIN }, (_, i) => (
              <span
                key={i}
                className={
                  i < pin.length ? 'vontar-deverrouillage-point vontar-deverrouillage-point-plein' : 'vontar-deverrouillage-point'
                }
              />
            ))}
          </div>
          <p
            id={`${ids}-progression`}
            className="vontar-deverrouillage-progression"
            aria-live="polite"
            data-testid="progression-pin"
          >
            {texteProgressionPin(pin.length, verification)}
          </p>
        </div>

        <CarteMessage texte={erreur} genre="erreur" testId="erreur-deverrouillage" />

        <button
          type="submit"
          className="vontar-btn vontar-btn-primaire vontar-deverrouillage-bouton"
          data-testid="bouton-deverrouiller"
          disabled={verification}
          aria-busy={verification || undefined}
        >
          <Icone nom="cadenas" taille={20} />
          {verification ? 'Vérification...' : "Déverrouiller l'application"}
        </button>
      </form>
    </section>
  );
}
