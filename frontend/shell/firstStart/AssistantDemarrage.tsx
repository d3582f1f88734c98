import { useState, type CSSProperties, type FormEvent } from 'react';
import { libelleOptionPays, PAYS, paysParCode } from '../../model/pays';
import { APPLICATION } from '../../model/application';
import { ecrireBrouillonAssistant, lireBrouillonAssistant } from './lireBrouillonAssistant';
import { ETAT_INITIAL_ASSISTANT, LONGUEUR_PIN, nettoyerPin, type EtatAssistant } from './EtatAssistant';
import { soumettreAssistant, type RappelTerminer } from './soumettreAssistant';
import './AssistantDemarrage.css';

const ETAPES = [
  { numero: 1, nom: 'Compte propriétaire' },
  { numero: 2, nom: 'Votre structure' },
] as const;

/** Step 2 field boxes, laid out as two rows sharing their width by ratio. */
const CHAMPS_STRUCTURE = [
  [
    {
      id: 'init-org',
      champ: 'nomOrganisme',
      libelle: 'Nom de votre structure',
      ratio: 65,
      profil: 'etendu',
      court: false,
      testId: 'champ-nom-organisme',
      indice: 'Ex. : Famille Mabiala & Famille Okemba',
    },
    {
      id: 'init-ville',
      champ: 'villeSignature',
      libelle: 'Ville de signature',
      ratio: 35,
      profil: 'modere',
      court: true,
      testId: 'champ-ville-signature',
      indice: '',
    },
  ],
  [
    {
      id: 'init-sign',
      champ: 'signataireNom',
      libelle: 'Nom complet du signataire',
      ratio: 60,
      profil: 'etendu',
      court: false,
      testId: 'champ-signataire-nom',
      indice: '',
    },
    {
      id: 'init-fonc',
      champ: 'signataireFonction',
      libelle: 'Fonction du signataire',
      ratio: 40,
      profil: 'genereux',
      court: true,
      testId: 'champ-signataire-fonction',
      indice: '',
    },
  ],
] as const;

/** First start of the owner device: the owner's account, then the organisation that signs the documents. */
export function AssistantDemarrage({ onTerminer }: { onTerminer: RappelTerminer }) {
  const [etat, setEtat] = useState<EtatAssistant>(() => lireBrouillonAssistant(ETAT_INITIAL_ASSISTANT));
  const [erreur, setErreur] = useState('');
  const [enCours, setEnCours] = useState(false);

  const changer = (modification: Partial<EtatAssistant>) => {
    // Functional update: two changes in one tick (browser autofill) must both land.
    setEtat((precedent) => {
      const suivant = { ...precedent, ...modification };
      // The PIN alone is not drafted: typing it rewrites nothing.
      if (!('pin' in modification)) ecrireBrouillonAssistant(suivant);
      return suivant;
    });
  };

  const soumettre = async (evenement: FormEvent) => {
    evenement.preventDefault();
    if (enCours) return;
    setEnCours(true);
    setErreur('');
    setErreur(await soumettreAssistant(etat, onTerminer));
    setEnCours(false);
  };

  const etape = ETAPES[etat.etape - 1] ?? ETAPES[0];

  return (
    <main className="vontar-assistant">
      <section
        className="vontar-carte vontar-assistant-carte"
        aria-labelledby="assistant-titre"
        data-testid="assistant-demarrage"
      >
        <header className="vontar-assistant-entete">
          <img className="vontar-assistant-logo" src="./favicon.svg" alt="" width={48} height={48} />
          <div className="vontar-assistant-titres">
            <h2 id="assistant-titre" className="vontar-assistant-titre" title={APPLICATION.titre}>
              {APPLICATION.titre}
            </h2>
            <p className="vontar-assistant-sous-titre">Initialisation de l'appareil maître</p>
          </div>
        </header>

        <div className="vontar-assistant-progression">
          <p className="vontar-assistant-etape" data-testid="etape-assistant" aria-live="polite">
            Étape {etape.numero} sur {ETAPES.length} · {etape.nom}
          </p>
          <ol className="vontar-assistant-pastilles" aria-hidden="true">
            {ETAPES.map((e) => (
              <li key={e.numero} className={e.numero <= etape.numero ? 'faite' : undefined} />
            ))}
          </ol>
        </div>

        <form className="vontar-assistant-formulaire" noValidate onSubmit={(e) => void soumettre(e)}>
          {etat.etape === 1 ? (
            <fieldset className="vontar-assistant-groupe">
              <legend className="vontar-assistant-legende">
                Ce compte administre l'application sur cet appareil. Le code PIN le déverrouille.
              </legend>
              <div className="vontar-champ">
                <label htmlFor="init-id">Identifiant du Propriétaire *</label>
                <input
                  id="init-id"
                  className="vontar-input"
                  data-testid="champ-identifiant"
                  autoComplete="username"
                  autoCapitalize="none"
                  spellCheck={false}
                  value={etat.identifiant}
                  onChange={(e) => changer({ identifiant: e.target.value })}
                />
              </div>
              <div className="vontar-champ">
                <label htmlFor="init-pin">Code PIN personnel (6 chiffres) *</label>
                <input
                  id="init-pin"
                  className="vontar-input vontar-assistant-pin"
                  data-testid="champ-pin"
                  type="password"
                  inputMode="numeric"
                  autoComplete="off"
                  pattern="[0-9]*"
                  maxLength={LONGUEUR_PIN}
                  aria-describedby="init-pin-aide"
                  value={etat.pin}
                  onChange={(e) => changer({ pin: nettoyerPin(e.target.value) })}
                />
                <span id="init-pin-aide" className="vontar-aide-champ">
                  Retenez-le : il vous sera demandé pour rouvrir l'application.
                </span>
              </div>
              <div className="vontar-champ">
                <label htmlFor="init-pays">Pays et devise (CFA / RDC hors ligne) *</label>
                <select
                  id="init-pays"
                  className="vontar-input"
                  data-testid="champ-pays"
                  value={paysParCode(etat.paysCode).code}
                  onChange={(e) => changer({ paysCode: e.target.value })}
                >
                  {PAYS.map((pays) => (
                    <option key={pays.code} value={pays.code}>
                      {libelleOptionPays(pays)}
                    </option>
                  ))}
                </select>
              </div>
            </fieldset>
          ) : (
            <fieldset className="vontar-assistant-groupe">
              <legend className="vontar-assistant-legende">
                Ces informations figurent sur vos documents A4. Vous pourrez les modifier dans Paramètres.
              </legend>
              {CHAMPS_STRUCTURE.map((ligne, ligneIndex) => (
                <div key={ligneIndex} className="vontar-assistant-ligne">
                  {ligne.map((c) => (
                    <div
                      key={c.id}
                      className={c.court ? 'vontar-champ court' : 'vontar-champ'}
                      data-ratio-pct={c.ratio}
                      data-profil-largeur={c.profil}
                      data-ligne-form={ligneIndex}
                      style={{ '--vontar-ratio': c.ratio } as CSSProperties}
                    >
                      <label htmlFor={c.id}>{c.libelle}</label>
                      <input
                        id={c.id}
                        className="vontar-input"
                        data-testid={c.testId}
                        placeholder={c.indice || undefined}
                        value={etat[c.champ]}
                        onChange={(e) => changer({ [c.champ]: e.target.value })}
                      />
                    </div>
                  ))}
                </div>
              ))}
            </fieldset>
          )}

          {erreur ? (
            <p className="vontar-message vontar-message-erreur" role="alert" data-testid="erreur-assistant">
              {erreur}
            </p>
          ) : null}

          <div className="vontar-assistant-actions">
            {etat.etape === 2 ? (
              <button type="button" className="vontar-btn" data-testid="bouton-precedent" onClick={() => changer({ etape: 1 })}>
                Précédent
              </button>
            ) : (
              <button
                type="button"
                className="vontar-btn"
                data-testid="bouton-configurer-structure"
                onClick={() => changer({ etape: 2 })}
              >
                Configurer ma structure
              </button>
            )}
            <button
              type="submit"
              className="vontar-btn vontar-btn-primaire"
              data-testid="bouton-creer-proprietaire"
              disabled={enCours}
              aria-busy={enCours}
            >
              Créer le compte et démarrer
            </button>
          </div>
        </form>
      </section>
    </main>
  );
}
