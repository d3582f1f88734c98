import { useMemo, useState } from 'react';
import { formaterNombreSaisie } from '../../model/lireNombreSaisie';
import type { DefinitionChamp, DefinitionModule, ValeurChamp, Valeurs } from '../../model/types';
import { Icone } from '../../ui/Icone';
import { infosLibelle } from '../display/infosLibelle';
import { agencementFormulaire, type EntreeAgencementFormulaire } from './agencementFormulaire';
import { champsVisibles, valeursCourantes } from './valeursCourantes';
import { estSaisieNumerique, lireSaisieChamp, texteChampCalcule } from './lireSaisieChamp';
import { moduleCreationRapide, textesCreationRapide } from './preparerCreationRapide';
import { idListeSuggestions, suggestionsReference } from './suggestionsReference';
import { SelecteurDate } from './SelecteurDate';
import './FormulaireFiche.css';

const MOTS_TELEPHONE = /telephone|tel|whatsapp/i;

function texte(valeur: ValeurChamp): string {
  return valeur === undefined || valeur === null ? '' : String(valeur);
}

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
  const [focusNumerique, setFocusNumerique] = useState<string | null>(null);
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
        {visibles.map((champ) => {
          const entree = agencement.get(champ.cle);
          const commun = {
            champ,
            entree,
            devise,
            erreur: erreurs[champ.cle],
            valeur: courantes[champ.cle],
          };
          if (champ.type === 'date') {
            const infos = infosLibelle(champ, devise);
            return (
              <SelecteurDate
                key={champ.cle}
                id={champ.cle}
                libelle={champ.libelle}
                libelleCourt={infos.label}
                titre={infos.tooltip}
                valeur={texte(commun.valeur)}
                obligatoire={champ.obligatoire === true}
                erreurExterne={commun.erreur}
                ratioPct={entree?.pourcentage}
                profilLargeur={entree?.profil}
                ligneIndex={entree?.ligneIndex}
                mobCol={entree?.colonneTelephone}
                onChange={(v) => onChange(champ.cle, v)}
              />
            );
          }
          return (
            <ChampSimple
              key={champ.cle}
              {...commun}
              config={config}
              fichesReference={champ.reference ? (tablesReferences[champ.reference] ?? []) : []}
              focus={focusNumerique === champ.cle}
              onFocusNumerique={(actif) => setFocusNumerique(actif ? champ.cle : null)}
              onCreationRapide={onCreationRapide ? () => onCreationRapide(champ.cle) : undefined}
              onChange={(v) => onChange(champ.cle, v)}
            />
          );
        })}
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

interface ProprietesBoite {
  champ: DefinitionChamp;
  entree: EntreeAgencementFormulaire | undefined;
  devise: string;
  erreur: string | undefined;
  valeur: ValeurChamp;
}

function attributsBoite(champ: DefinitionChamp, entree: EntreeAgencementFormulaire | undefined, court: boolean) {
  const pourcentage = entree?.pourcentage;
  return {
    className: `vontar-field${court ? ' court' : ''}${entree?.profil === 'compact' ? ' vontar-field-compact' : ''}`,
    'data-ratio-pct': pourcentage,
    'data-profil-largeur': entree?.profil,
    'data-ligne-form': entree?.ligneIndex,
    'data-mob-col': entree?.colonneTelephone ?? 'full',
    style: pourcentage !== undefined ? ({ '--vontar-ratio': pourcentage } as React.CSSProperties) : undefined,
    'data-champ': champ.cle,
  };
}

function Libelle({ champ, devise, pour }: { champ: DefinitionChamp; devise: string; pour: string }) {
  const infos = infosLibelle(champ, devise);
  return (
    <div className="vontar-field-libelle">
      <label htmlFor={pour} title={infos.tooltip}>
        {infos.label}
        {champ.obligatoire ? ' *' : ''}
      </label>
      <span className="vontar-aide-rond" title={infos.hint} aria-hidden="true">
        ?
      </span>
    </div>
  );
}

function ChampSimple({
  config,
  champ,
  entree,
  devise,
  erreur,
  valeur,
  fichesReference,
  focus,
  onFocusNumerique,
  onCreationRapide,
  onChange,
}: ProprietesBoite & {
  onCreationRapide?: () => void;
  config: DefinitionModule;
  fichesReference: readonly Valeurs[];
  focus: boolean;
  onFocusNumerique: (actif: boolean) => void;
  onChange: (valeur: ValeurChamp) => void;
}) {
  const infos = infosLibelle(champ, devise);
  const id = `f-${champ.cle}`;
  const idAide = `hint-${champ.cle}`;
  const communs = {
    id,
    'data-testid': `champ-${champ.cle}`,
    title: infos.hint,
    'aria-describedby': idAide,
    'aria-invalid': erreur ? true : undefined,
  };
  let controle;
  const type = champ.type ?? 'texte';
  if (type === 'select' || type === 'statut') {
    controle = (
      <select {...communs} className="vontar-input" value={texte(valeur)} onChange={(e) => onChange(e.target.value)}>
        <option value="">Sélectionner...</option>
        {(champ.options ?? []).map((option) => (
          <option key={option} value={option}>
            {option}
          </option>
        ))}
      </select>
    );
  } else if (type === 'textarea') {
    controle = (
      <textarea {...communs} className="vontar-input" placeholder={infos.placeholder} value={texte(valeur)} onChange={(e) => onChange(e.target.value)} />
    );
  } else if (type === 'calcule') {
    controle = <input {...communs} className="vontar-input vontar-input-calcule" readOnly value={texteChampCalcule(valeur, devise)} />;
  } else if (estSaisieNumerique(type)) {
    controle = (
      <input
        {...communs}
        className="vontar-input"
        type="text"
        inputMode={type === 'decimal' ? 'decimal' : 'numeric'}
        autoComplete="off"
        value={formaterNombreSaisie(valeur, type, focus)}
        onFocus={() => onFocusNumerique(true)}
        onBlur={() => onFocusNumerique(false)}
        onChange={(e) => onChange(lireSaisieChamp(type, e.target.value))}
      />
    );
  } else {
    const telephone = MOTS_TELEPHONE.test(champ.cle);
    const liste = idListeSuggestions(config, champ, fichesReference);
    controle = (
      <input
        {...communs}
        className="vontar-input"
        type={telephone ? 'tel' : 'text'}
        inputMode={telephone ? 'tel' : undefined}
        placeholder={infos.placeholder}
        list={liste ?? undefined}
        value={texte(valeur)}
        onChange={(e) => onChange(e.target.value)}
      />
    );
    if (liste) {
      controle = (
        <>
          {controle}
          <datalist id={liste}>
            {suggestionsReference(fichesReference).map((suggestion, index) => (
              <option key={`${suggestion}-${index}`} value={suggestion} />
            ))}
          </datalist>
        </>
      );
    }
    const cible = onCreationRapide ? moduleCreationRapide(champ, true) : undefined;
    if (cible && onCreationRapide) {
      controle = (
        <div className="vontar-field-row-plus">
          {controle}
          <button
            type="button"
            className="vontar-btn vontar-btn-plus-ref"
            data-testid={`creation-rapide-${champ.cle}`}
            title={textesCreationRapide(cible).titreBouton}
            aria-label={textesCreationRapide(cible).titreBouton}
            onClick={onCreationRapide}
          >
            +
          </button>
        </div>
      );
    }
  }
  return (
    <div {...attributsBoite(champ, entree, champ.court === true)}>
      <Libelle champ={champ} devise={devise} pour={id} />
      {controle}
      <small id={idAide} className="vontar-aide-champ vontar-field-hint">
        {infos.hint}
      </small>
      {erreur ? (
        <small className="vontar-erreur-champ" data-testid={`erreur-${champ.cle}`}>
          {erreur}
        </small>
      ) : null}
    </div>
  );
}
