import { useMemo, useState } from 'react';
import type { DefinitionModule, ValeurChamp, Valeurs } from '../../model/types';
import { formaterNombreSaisie } from '../../model/lireNombreSaisie';
import { Icone } from '../../ui/Icone';
import { infosLibelle } from '../display/infosLibelle';
import { agencementFormulaire } from './agencementFormulaire';
import { estSaisieNumerique, lireSaisieChamp } from './lireSaisieChamp';
import { champsCreationRapide, textesCreationRapide } from './preparerCreationRapide';
import { SelecteurDate } from './SelecteurDate';

function texte(valeur: ValeurChamp): string {
  return valeur === undefined || valeur === null ? '' : String(valeur);
}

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
  const [focus, setFocus] = useState<string | null>(null);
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
          {champs.map((champ) => {
            const entree = agencement.get(champ.cle);
            const infos = infosLibelle(champ, devise);
            const id = `qa-${champ.cle}`;
            const valeur = valeurs[champ.cle];
            if (champ.type === 'date') {
              return (
                <SelecteurDate
                  key={champ.cle}
                  id={id}
                  libelle={champ.libelle}
                  libelleCourt={infos.label}
                  titre={infos.tooltip}
                  valeur={texte(valeur)}
                  obligatoire={champ.obligatoire === true}
                  ratioPct={entree?.pourcentage}
                  profilLargeur={entree?.profil}
                  ligneIndex={entree?.ligneIndex}
                  mobCol={entree?.colonneTelephone}
                  onChange={(v) => onChange(champ.cle, v)}
                />
              );
            }
            let controle;
            if (champ.type === 'select' || champ.type === 'statut') {
              controle = (
                <select id={id} data-testid={`champ-${id}`} className="vontar-input" value={texte(valeur)} onChange={(e) => onChange(champ.cle, e.target.value)}>
                  {(champ.options ?? []).map((option) => (
                    <option key={option} value={option}>
                      {option}
                    </option>
                  ))}
                </select>
              );
            } else if (estSaisieNumerique(champ.type)) {
              controle = (
                <input
                  id={id}
                  data-testid={`champ-${id}`}
                  className="vontar-input"
                  inputMode={champ.type === 'decimal' ? 'decimal' : 'numeric'}
                  autoComplete="off"
                  value={formaterNombreSaisie(valeur, champ.type, focus === champ.cle)}
                  onFocus={() => setFocus(champ.cle)}
                  onBlur={() => setFocus(null)}
                  onChange={(e) => onChange(champ.cle, lireSaisieChamp(champ.type, e.target.value))}
                />
              );
            } else {
              controle = (
                <input
                  id={id}
                  data-testid={`champ-${id}`}
                  className="vontar-input"
                  placeholder={infos.placeholder}
                  value={texte(valeur)}
                  onChange={(e) => onChange(champ.cle, e.target.value)}
                />
              );
            }
            const pourcentage = entree?.pourcentage;
            return (
              <div
                key={champ.cle}
                className={`vontar-field${champ.court ? ' court' : ''}`}
                data-ratio-pct={pourcentage}
                data-profil-largeur={entree?.profil}
                data-ligne-form={entree?.ligneIndex}
                data-mob-col={entree?.colonneTelephone ?? 'full'}
                style={pourcentage !== undefined ? ({ '--vontar-ratio': pourcentage } as React.CSSProperties) : undefined}
              >
                <div className="vontar-field-libelle">
                  <label htmlFor={id}>
                    {infos.label}
                    {champ.obligatoire ? ' *' : ''}
                  </label>
                </div>
                {controle}
              </div>
            );
          })}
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
          <button type="submit" className="vontar-btn vontar-btn-primaire" data-testid="bouton-creer-selectionner" disabled={enCours}>
            Créer et sélectionner
          </button>
        </div>
      </form>
    </div>
  );
}
