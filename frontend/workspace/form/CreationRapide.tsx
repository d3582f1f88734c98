import { useMemo } from 'react';
import type { DefinitionModule, ValeurChamp, Valeurs } from '../../model/types';
import { Icone } from '../../ui/Icone';
import { agencementFormulaire } from './agencementFormulaire';
import { ChampSaisie } from './ChampSaisie';
import { champsCreationRapide, textesCreationRapide } from './preparerCreationRapide';

/** Creates a referenced record without leaving the form; its values never touch the form's. */
export function CreationRapide({
  cible,
  valeurs,
  erreur,
  devise,
  enCours,
  onChange,
  onAnnuler,
  onCreer,
}: {
  cible: DefinitionModule;
  valeurs: Valeurs;
  erreur: string;
  devise: string;
  enCours: boolean;
  onChange: (cle: string, valeur: ValeurChamp) => void;
  onAnnuler: () => void;
  onCreer: () => void;
}) {
  const champs = useMemo(() => champsCreationRapide(cible), [cible]);
  const agencement = useMemo(() => new Map(agencementFormulaire(champs, devise).map((e) => [e.cle, e])), [champs, devise]);
  const textes = textesCreationRapide(cible);
  return (
    <div className="vontar-modal-fond">
      <form
        className="vontar-modal vontar-creation-rapide"
        role="dialog"
        aria-modal="true"
        aria-label={textes.nomDialogue}
        data-testid="modal-creation-rapide"
        noValidate
        onSubmit={(evenement) => {
          evenement.preventDefault();
          onCreer();
        }}
      >
        <div className="vontar-formulaire-entete">
          <h3>{textes.titre}</h3>
          <button type="button" className="vontar-btn vontar-btn-discret" onClick={onAnnuler}>
            <Icone nom="fermer" taille={16} />
            Fermer
          </button>
        </div>
        <div className="vontar-grille-formulaire" data-agencement-adaptatif="1">
          {champs.map((champ) => (
            <ChampSaisie
              key={champ.cle}
              contexte="creation-rapide"
              champ={champ}
              entree={agencement.get(champ.cle)}
              devise={devise}
              valeur={valeurs[champ.cle]}
              onChange={(v) => onChange(champ.cle, v)}
            />
          ))}
        </div>
        {erreur ? (
          <p className="vontar-erreur-champ" role="alert" data-testid="erreur-creation-rapide">
            {erreur}
          </p>
        ) : null}
        <div className="vontar-modal-actions">
          <button type="button" className="vontar-btn" onClick={onAnnuler}>
            Annuler
          </button>
          <button
            type="submit"
            className="vontar-btn vontar-btn-primaire"
            data-testid="bouton-creer-selectionner"
            disabled={enCours}
          >
            Créer et sélectionner
          </button>
        </div>
      </form>
    </div>
  );
}
