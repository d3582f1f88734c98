/**
 * Settings card "Affichage des formulaires, sauvegardes chiffrées et exemples": two
 * sliders for the field height and the label gap, an immediate preview, and a reset to the
 * defaults of the layout. Every change goes straight to `onChange`; the shell applies and stores
 * it. `children` is where the shell puts the backup and sample buttons.
 */

import { useId, type ReactNode } from 'react';
import {
  ESPACEMENT_MAX,
  ESPACEMENT_MIN,
  HAUTEUR_MAX,
  HAUTEUR_MIN,
  preferencesFormulaireParDefaut,
  type PreferencesFormulaire,
} from './lirePreferencesFormulaire';

export const TITRE_CARTE_AFFICHAGE = 'Affichage des formulaires, sauvegardes chiffrées et exemples';

export interface ProprietesCarteAffichage {
  preferences: PreferencesFormulaire;
  /** The phone layout: units read "dp" and the texts name the phone defaults. */
  telephone: boolean;
  onChange: (preferences: PreferencesFormulaire) => void;
  children?: ReactNode;
}

const styleReglage = { display: 'flex', flexDirection: 'column', gap: 6 } as const;
const styleCurseur = { width: '100%', accentColor: 'var(--vontar-accent)' } as const;

export function CarteAffichageFormulaires({ preferences, telephone, onChange, children }: ProprietesCarteAffichage) {
  const id = useId();
  const unite = telephone ? 'dp' : 'px';
  const { hauteurChampPx: hauteur, espacementLibellePx: espacement } = preferences;

  return (
    <section className="vontar-carte" aria-labelledby={`${id}-titre`} style={{ display: 'grid', gap: 16 }}>
      <h2 id={`${id}-titre`} style={{ margin: 0 }}>
        {TITRE_CARTE_AFFICHAGE}
      </h2>

      <div style={styleReglage}>
        <label htmlFor={`${id}-hauteur`} className="vontar-libelle">
          {`Hauteur (${hauteur} ${unite})`}
        </label>
        <input
          id={`${id}-hauteur`}
          type="range"
          min={HAUTEUR_MIN}
          max={HAUTEUR_MAX}
          step={1}
          value={hauteur}
          data-testid="slider-hauteur-champs"
          style={styleCurseur}
          onChange={(evenement) => onChange({ ...preferences, hauteurChampPx: Number(evenement.target.value) })}
        />
      </div>

      <div style={styleReglage}>
        <label htmlFor={`${id}-espacement`} className="vontar-libelle">
          {`Écart libellé (${espacement} ${unite})`}
        </label>
        <input
          id={`${id}-espacement`}
          type="range"
          min={ESPACEMENT_MIN}
          max={ESPACEMENT_MAX}
          step={1}
          value={espacement}
          data-testid="slider-espacement-libelle"
          style={styleCurseur}
          onChange={(evenement) => onChange({ ...preferences, espacementLibellePx: Number(evenement.target.value) })}
        />
      </div>

      <div
        data-testid="apercu-reglages-form"
        style={{
          border: '1px dashed var(--vontar-table-frame)',
          borderRadius: 'var(--vontar-radius-small)',
          padding: 12,
          display: 'grid',
          gap: 8,
        }}
      >
        <p className="vontar-libelle" style={{ margin: 0 }}>
          Aperçu immédiat (mémorisé pour votre compte)
        </p>
        <div className="vontar-champ" style={{ gap: `${espacement}px` }}>
          <label htmlFor={`${id}-exemple`}>Exemple de libellé</label>
          <input
            id={`${id}-exemple`}
            className="vontar-input"
            readOnly
            style={{ height: `${hauteur}px` }}
            value={
              telephone
                ? 'Saisie 40 dp / 2 dp — compacte et confortable'
                : 'Saisie confortable 16 px — hauteur et espacement appliqués'
            }
          />
        </div>
      </div>

      <div>
        <button
          type="button"
          className="vontar-btn"
          data-testid="btn-reset-reglages-form"
          onClick={() => onChange(preferencesFormulaireParDefaut({ telephone }))}
        >
          {telephone ? 'Rétablir par défaut (40 dp / 2 dp)' : 'Rétablir les valeurs par défaut'}
        </button>
      </div>

      {children}
    </section>
  );
}
