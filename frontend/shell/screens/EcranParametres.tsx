import { useRef, useState } from 'react';
import type { Compte } from '../../accounts/Compte';
import { CarteIdentite } from '../../documents/identity/CarteIdentite';
import { CarteOrientation } from '../../documents/identity/CarteOrientation';
import { CarteVisuels } from '../../documents/identity/CarteVisuels';
import { modifierStructure } from '../../documents/identity/enregistrerStructure';
import { fusionnerStructure, type Structure } from '../../documents/identity/Structure';
import { effacerExemples, genererExemples } from '../../store/genererExemples';
import { CarteAffichageFormulaires } from '../../workspace/display/CarteAffichageFormulaires';
import {
  appliquerPreferencesFormulaire,
  lirePreferencesFormulaire,
  type PreferencesFormulaire,
} from '../../workspace/display/lirePreferencesFormulaire';
import { CarteMessage, type GenreMessage } from '../../ui/CarteMessage';
import { creerFileStructure } from './creerFileStructure';
import { BoutonsSauvegarde } from './sauvegarde/BoutonsSauvegarde';
import './EcranParametres.css';

const RUBRIQUES = [
  ['Identité', '#param-identite'],
  ['Visuels A4', '#param-visuels'],
  ['Orientation', '#param-orientation'],
  ['Affichage', '#param-affichage'],
] as const;

/** Settings: identity, document visuals and orientation, form display, samples. One message card for all. */
export function EcranParametres({
  compte,
  telephone,
  structure,
  onStructure,
  onDonneesModifiees,
}: {
  compte: Compte;
  telephone: boolean;
  structure: Structure;
  onStructure: (structure: Structure) => void;
  onDonneesModifiees: () => Promise<void>;
}) {
  const [message, setMessage] = useState<{ texte: string; genre: GenreMessage }>({ texte: '', genre: 'info' });
  const [occupe, setOccupe] = useState(false);
  const annoncer = (texte: string, genre: GenreMessage = 'info') => setMessage({ texte, genre });

  const file = useRef(creerFileStructure((changements) => modifierStructure(changements, compte.identifiant)));
  const enregistrer = async (nouvelle: Structure) => {
    const enregistree = await file.current.enregistrer(structure, nouvelle);
    onStructure(enregistree);
    return enregistree;
  };

  const exemples = async (action: 'generer' | 'effacer') => {
    setOccupe(true);
    try {
      if (action === 'generer') {
        const n = await genererExemples(compte.identifiant);
        annoncer(`${n} exemples créés.`, 'succes');
      } else {
        const n = await effacerExemples(compte.identifiant);
        annoncer(`${n} exemples supprimés (vos fiches réelles sont préservées).`, 'succes');
      }
    } catch {
      annoncer(
        "L'opération sur les exemples n'a pas abouti. Réessayez dans un instant ; vos fiches réelles ne sont pas touchées.",
        'erreur',
      );
    } finally {
      setOccupe(false);
      await onDonneesModifiees();
    }
  };

  return (
    <section className="vontar-ecran-parametres" data-testid="ecran-parametres">
      <nav className="vontar-rubriques-parametres" aria-label="Rubriques des paramètres">
        {RUBRIQUES.map(([libelle, ancre]) => (
          <a key={ancre} href={ancre}>
            {libelle}
          </a>
        ))}
      </nav>
      <div data-testid="message-parametres">
        <CarteMessage texte={message.texte} genre={message.genre} onFermer={() => annoncer('')} amenerEnVue />
      </div>
      <CarteIdentite structure={structure} onEnregistre={enregistrer} onMessage={annoncer} />
      <CarteVisuels structure={structure} onEnregistre={enregistrer} onMessage={annoncer} />
      <CarteOrientation onMessage={annoncer} />
      <div id="param-affichage">
        <AffichageFormulaires idCompte={compte.id} telephone={telephone}>
          <div className="vontar-actions-exemples">
            <BoutonsSauvegarde
              structure={structure}
              utilisateur={compte.identifiant || 'proprietaire'}
              onMessage={annoncer}
              onRestauree={async (resultat) => {
                if (resultat.structure) onStructure(fusionnerStructure(resultat.structure));
                await onDonneesModifiees();
              }}
            />
            <button
              type="button"
              className="vontar-btn"
              data-testid="btn-generer-exemples"
              disabled={occupe}
              onClick={() => void exemples('generer')}
            >
              Générer des exemples
            </button>
            <button
              type="button"
              className="vontar-btn vontar-btn-destructif"
              data-testid="btn-effacer-exemples"
              disabled={occupe}
              onClick={() => void exemples('effacer')}
            >
              Effacer les exemples
            </button>
          </div>
        </AffichageFormulaires>
      </div>
    </section>
  );
}

/** The form display card bound to the stored preferences of the current layout and account. */
function AffichageFormulaires({
  idCompte,
  telephone,
  children,
}: {
  idCompte: string;
  telephone: boolean;
  children: React.ReactNode;
}) {
  const [lues, setLues] = useState(() => ({ telephone, preferences: lirePreferencesFormulaire(idCompte) }));
  // Each layout keeps its own values: crossing the phone threshold (a tablet turned) re-reads them.
  // The card is not re-created for it, so what it holds (an open backup dialog, a typed
  // passphrase) stays as it is.
  if (lues.telephone !== telephone) setLues({ telephone, preferences: lirePreferencesFormulaire(idCompte) });
  const preferences = lues.telephone === telephone ? lues.preferences : lirePreferencesFormulaire(idCompte);
  const setPreferences = (choisies: PreferencesFormulaire) => setLues({ telephone, preferences: choisies });
  return (
    <CarteAffichageFormulaires
      preferences={preferences}
      telephone={telephone}
      onChange={(choisies) => setPreferences(appliquerPreferencesFormulaire(choisies, idCompte))}
    >
      {children}
    </CarteAffichageFormulaires>
  );
}
