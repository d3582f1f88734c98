import { useMemo } from 'react';
import type { DefinitionModule, ValeurChamp, Valeurs } from '../../model/types';
import { Icone } from '../../ui/Icone';
import { agencementFormulaire, type EntreeAgencementFormulaire } from './agencementFormulaire';
import { ChampSaisie } from './ChampSaisie';
import { champsVisibles, valeursCourantes } from './valeursCourantes';
import './FormulaireFiche.css';

/** The record form: one box per visible field, laid out by the adaptive rows. */
export function FormulaireFiche({
  config,
  valeurs,
  erreurs,
  devise,
  edition,
  modeFormation,
  tablesReferences,
  onChange,
  onSoumettre,
  onAnnuler,
  onEntrainer,
  onCreationRapide,
}: {
  config: DefinitionModule;
  valeurs: Valeurs;
  erreurs: Readonly<Record<string, string>>;
  devise: string;
  edition: boolean;
  modeFormation: boolean;
  tablesReferences: Readonly<Record<string, readonly Valeurs[]>>;
  onChange: (cle: string, valeur: ValeurChamp) => void;
  onSoumettre: () => void;
  onAnnuler: () => void;
  onEntrainer: () => void;
  /** Set when the account may write: the "+" of a reference field opens the quick creation. */
  onCreationRapide?: (cle: string) => void;
}) {
  const courantes = useMemo(() => valeursCourantes(config, valeurs), [config, valeurs]);
  const visibles = useMemo(() => champsVisibles(config, courantes), [config, courantes]);
  const agencement = useMemo(() => {
    const parCle = new Map<string, EntreeAgencementFormulaire>();
    for (const entree of agencementFormulaire(visibles, devise)) parCle.set(entree.cle, entree);
    return parCle;
  }, [visibles, devise]);

  return (
    <form
      className="vontar-carte vontar-formulaire"
      noValidate
      data-testid={`formulaire-${config.id}`}
      onSubmit={(evenement) => {
        evenement.preventDefault();
        onSoumettre();
      }}
    >
      <div className="vontar-formulaire-entete">
        <h3>
          {edition ? 'Modifier — ' : 'Enregistrer — '}
          {config.objetCentral}
        </h3>
        {!edition && !modeFormation ? (
          <button type="button" className="vontar-btn" data-testid="btn-entrainer-formulaire" onClick={onEntrainer}>
            <Icone nom="formation" taille={18} />
            S'entraîner sur ce formulaire
          </button>
        ) : null}
      </div>
      <div className="vontar-grille-formulaire" data-agencement-adaptatif="1">
        {visibles.map((champ) => (
          <ChampSaisie
            key={champ.cle}
            contexte="fiche"
            champ={champ}
            entree={agencement.get(champ.cle)}
            devise={devise}
            valeur={courantes[champ.cle]}
            erreur={erreurs[champ.cle]}
            config={config}
            fichesReference={champ.reference ? (tablesReferences[champ.reference] ?? []) : []}
            onCreationRapide={onCreationRapide ? () => onCreationRapide(champ.cle) : undefined}
            onChange={(v) => onChange(champ.cle, v)}
          />
        ))}
      </div>
      <div className="vontar-formulaire-actions">
        <button type="button" className="vontar-btn" data-testid="bouton-annuler-formulaire" onClick={onAnnuler}>
          Annuler
        </button>
        <button type="submit" className="vontar-btn vontar-btn-primaire" data-testid="bouton-enregistrer">
          {edition ? 'Mettre à jour' : 'Enregistrer'}
        </button>
      </div>
    </form>
  );
}
