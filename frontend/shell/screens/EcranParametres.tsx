import { useState } from 'react';
import type { Compte } from '../../accounts/account';
import { CarteIdentite } from '../../documents/identity/CarteIdentite';
import { CarteOrientation } from '../../documents/identity/CarteOrientation';
import { CarteVisuels } from '../../documents/identity/CarteVisuels';
import { enregistrerStructure } from '../../documents/identity/structureStore';
import type { Structure } from '../../documents/identity/structure';
import { effacerExemples, genererExemples } from '../../store/samples';
import { CarteAffichageFormulaires } from '../../workspace/display/CarteAffichageFormulaires';
import { appliquerPreferencesFormulaire, lirePreferencesFormulaire, type PreferencesFormulaire } from '../../workspace/display/formPreferences';
import { estDispositionTelephone } from '../phoneLayout';
import { CarteMessage, type GenreMessage } from '../ui/CarteMessage';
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
  structure,
  onStructure,
  onDonneesModifiees,
}: {
  compte: Compte;
  structure: Structure;
  onStructure: (structure: Structure) => void;
  onDonneesModifiees: () => Promise<void>;
}) {
  const [message, setMessage] = useState<{ texte: string; genre: GenreMessage }>({ texte: '', genre: 'info' });
  const [preferences, setPreferences] = useState<PreferencesFormulaire>(() => lirePreferencesFormulaire(compte.id));
  const [occupe, setOccupe] = useState(false);
  const annoncer = (texte: string, genre: GenreMessage = 'info') => setMessage({ texte, genre });

  const enregistrer = async (nouvelle: Structure) => {
    const enregistree = await enregistrerStructure(nouvelle, compte.identifiant);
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
      annoncer("L'opération sur les exemples a échoué : rien n'a été perdu. Réessayez dans un instant.", 'erreur');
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
        <CarteMessage texte={message.texte} genre={message.genre} onFermer={() => annoncer('')} />
      </div>
      <CarteIdentite structure={structure} onEnregistre={enregistrer} onMessage={annoncer} />
      <CarteVisuels structure={structure} onEnregistre={enregistrer} onMessage={annoncer} />
      <CarteOrientation onMessage={annoncer} />
      <CarteAffichageFormulaires
        preferences={preferences}
        telephone={estDispositionTelephone()}
        onChange={(choisies) => setPreferences(appliquerPreferencesFormulaire(choisies, compte.id, true))}
      >
        <div className="vontar-actions-exemples">
          <button type="button" className="vontar-btn" data-testid="btn-generer-exemples" disabled={occupe} onClick={() => void exemples('generer')}>
            Générer des exemples
          </button>
          <button type="button" className="vontar-btn vontar-btn-destructif" data-testid="btn-effacer-exemples" disabled={occupe} onClick={() => void exemples('effacer')}>
            Effacer les exemples
          </button>
        </div>
      </CarteAffichageFormulaires>
    </section>
  );
}
