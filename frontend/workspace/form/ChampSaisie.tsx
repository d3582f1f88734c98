import { useLayoutEffect, useRef, useState } from 'react';
import { formaterNombreSaisie } from '../../model/lireNombreSaisie';
import { moduleParTable } from '../../model/catalogue/catalogue';
import { texteValeur } from '../../model/texteValeur';
import type { DefinitionChamp, DefinitionModule, TypeChamp, ValeurChamp, Valeurs } from '../../model/types';
import { infosLibelle } from '../display/infosLibelle';
import type { EntreeAgencementFormulaire } from './agencementFormulaire';
import { attributsBoiteChamp } from './attributsBoiteChamp';
import { BoiteChamp } from './BoiteChamp';
import { libelleEntier } from './libelleEntier';
import { estSaisieNumerique, lireSaisieChamp, texteChampCalcule } from './lireSaisieChamp';
import { moduleCreationRapide, textesCreationRapide } from './preparerCreationRapide';
import { SelecteurDate } from './SelecteurDate';
import { idListeSuggestions, suggestionsReference } from './suggestionsReference';
import { usePlaceholderRaccourci } from './usePlaceholderRaccourci';

const MOTS_TELEPHONE = /telephone|tel|whatsapp/i;

function texte(valeur: ValeurChamp): string {
  return texteValeur(valeur);
}

/**
 * Where the field sits: the record form shows help marks, hints, suggestions and the "+" of
 * quick creation; the quick-create dialog shows the bare controls, with ids of its own.
 */
export type ContexteChamp = 'fiche' | 'creation-rapide';

export interface ProprietesChampSaisie {
  champ: DefinitionChamp;
  entree: EntreeAgencementFormulaire | undefined;
  devise: string;
  valeur: ValeurChamp;
  contexte: ContexteChamp;
  onChange: (valeur: ValeurChamp) => void;
  erreur?: string;
  /** Record form only: the module whose form this is (names the suggestion list). */
  config?: DefinitionModule;
  /** Record form only: the records a reference field suggests. */
  fichesReference?: readonly Valeurs[];
  /** Record form only, when the account may write: opens the quick creation of the referenced record. */
  onCreationRapide?: () => void;
}

/** What every control of a field carries, whatever its type. */
interface AttributsControle {
  id: string;
  'data-testid': string;
  'aria-label': string;
  'aria-required': true | undefined;
  'aria-invalid': true | undefined;
  title?: string;
  'aria-describedby'?: string;
}

/** One form field in its box: the control its type calls for, its label, hint and error. */
export function ChampSaisie(p: ProprietesChampSaisie) {
  const { champ, devise, contexte } = p;
  const fiche = contexte === 'fiche';
  const infos = infosLibelle(champ, devise);
  const nomAccessible = libelleEntier(infos, devise);
  const obligatoire = champ.obligatoire === true;

  if (champ.type === 'date') {
    const id = fiche ? champ.cle : `qa-${champ.cle}`;
    return (
      <SelecteurDate
        id={id}
        cle={champ.cle}
        libelle={champ.libelle}
        libelleCourt={infos.label}
        nomAccessible={nomAccessible}
        titre={infos.tooltip}
        valeur={texte(p.valeur)}
        obligatoire={obligatoire}
        erreurExterne={p.erreur}
        ratioPct={p.entree?.pourcentage}
        profilLargeur={p.entree?.profil}
        ligneIndex={p.entree?.ligneIndex}
        mobCol={p.entree?.colonneTelephone}
        onChange={p.onChange}
      />
    );
  }

  const id = fiche ? `f-${champ.cle}` : `qa-${champ.cle}`;
  const idAide = `hint-${champ.cle}`;
  const attributs: AttributsControle = {
    id,
    'data-testid': `champ-${fiche ? champ.cle : id}`,
    'aria-label': nomAccessible,
    'aria-required': obligatoire || undefined,
    'aria-invalid': p.erreur ? true : undefined,
    ...(fiche ? { title: infos.hint, 'aria-describedby': idAide } : {}),
  };
  return (
    <BoiteChamp
      attributs={attributsBoiteChamp(champ.cle, p.entree, { court: champ.court === true })}
      pour={id}
      libelle={infos.label}
      obligatoire={obligatoire}
      titreLibelle={infos.tooltip}
      aide={fiche ? { texte: infos.hint, id: idAide } : undefined}
      erreur={p.erreur ? { texte: p.erreur, testId: `erreur-${champ.cle}` } : undefined}
    >
      <Controle {...p} attributs={attributs} placeholder={infos.placeholder} />
    </BoiteChamp>
  );
}

function Controle(p: ProprietesChampSaisie & { attributs: AttributsControle; placeholder: string }) {
  const { champ, attributs, valeur, onChange } = p;
  const fiche = p.contexte === 'fiche';
  const type = champ.type ?? 'texte';
  if (type === 'select' || type === 'statut') {
    return (
      <select {...attributs} className="vontar-input" value={texte(valeur)} onChange={(e) => onChange(e.target.value)}>
        {/* The dialog's values start from the defaults: it offers no empty entry. */}
        {fiche ? <option value="">Sélectionner...</option> : null}
        {(champ.options ?? []).map((option) => (
          <option key={option} value={option}>
            {option}
          </option>
        ))}
      </select>
    );
  }
  if (type === 'textarea' && fiche) {
    return (
      <textarea
        {...attributs}
        className="vontar-input"
        placeholder={p.placeholder}
        value={texte(valeur)}
        onChange={(e) => onChange(e.target.value)}
      />
    );
  }
  if (type === 'calcule') {
    return (
      <input {...attributs} className="vontar-input vontar-input-calcule" readOnly value={texteChampCalcule(valeur, p.devise)} />
    );
  }
  if (estSaisieNumerique(type)) return <SaisieNombre attributs={attributs} type={type} valeur={valeur} onChange={onChange} />;
  return <SaisieTexte {...p} />;
}

/**
 * A number shows grouped digits, and raw digits while focused. Focusing rewrites the text, and
 * the browser then leaves the caret at its end, which loses the selection a keyboard entry
 * makes: typing would append to the old amount. So an entry by keyboard selects the content
 * again once the raw digits show, as a plain input does; a click keeps the caret where it fell.
 */
function SaisieNombre({
  attributs,
  type,
  valeur,
  onChange,
}: {
  attributs: AttributsControle;
  type: TypeChamp;
  valeur: ValeurChamp;
  onChange: (valeur: ValeurChamp) => void;
}) {
  const ref = useRef<HTMLInputElement>(null);
  const [focus, setFocus] = useState(false);
  const parPointeur = useRef(false);
  const aSelectionner = useRef(false);

  useLayoutEffect(() => {
    if (!focus || !aSelectionner.current) return;
    aSelectionner.current = false;
    ref.current?.select();
  }, [focus]);

  return (
    <input
      {...attributs}
      ref={ref}
      className="vontar-input"
      type="text"
      inputMode={type === 'decimal' ? 'decimal' : 'numeric'}
      autoComplete="off"
      value={formaterNombreSaisie(valeur, type, focus)}
      onPointerDown={() => {
        parPointeur.current = true;
      }}
      onFocus={() => {
        aSelectionner.current = !parPointeur.current;
        parPointeur.current = false;
        setFocus(true);
      }}
      onBlur={() => {
        parPointeur.current = false;
        setFocus(false);
      }}
      onChange={(e) => onChange(lireSaisieChamp(type, e.target.value))}
    />
  );
}

function SaisieTexte(p: ProprietesChampSaisie & { attributs: AttributsControle; placeholder: string }) {
  const { champ, attributs, onChange } = p;
  const fiche = p.contexte === 'fiche';
  const { ref, placeholder } = usePlaceholderRaccourci<HTMLInputElement>(p.placeholder);
  const telephone = MOTS_TELEPHONE.test(champ.cle);
  const fichesReference = p.fichesReference ?? [];
  const liste = fiche && p.config ? idListeSuggestions(p.config, champ, fichesReference) : null;
  const referencee = champ.reference ? moduleParTable(champ.reference) : undefined;
  const saisie = (
    <input
      {...attributs}
      ref={ref}
      className="vontar-input"
      type={telephone ? 'tel' : 'text'}
      inputMode={telephone ? 'tel' : undefined}
      placeholder={placeholder}
      list={liste ?? undefined}
      value={texte(p.valeur)}
      onChange={(e) => onChange(e.target.value)}
    />
  );
  const suggestions = liste ? (
    <datalist id={liste}>
      {suggestionsReference(fichesReference, referencee).map((suggestion, index) => (
        <option key={`${suggestion}-${index}`} value={suggestion} />
      ))}
    </datalist>
  ) : null;
  const cible = fiche && p.onCreationRapide ? moduleCreationRapide(champ, true) : undefined;
  if (!cible || !p.onCreationRapide) {
    return (
      <>
        {saisie}
        {suggestions}
      </>
    );
  }
  const titre = textesCreationRapide(cible).titreBouton;
  return (
    <div className="vontar-field-row-plus">
      {saisie}
      {suggestions}
      <button
        type="button"
        className="vontar-btn vontar-btn-plus-ref"
        data-testid={`creation-rapide-${champ.cle}`}
        title={titre}
        aria-label={titre}
        onClick={p.onCreationRapide}
      >
        +
      </button>
    </div>
  );
}
