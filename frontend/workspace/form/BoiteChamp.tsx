import type { CSSProperties, ReactNode, Ref } from 'react';
import type { AttributsBoiteChamp } from './attributsBoiteChamp';

export interface ProprietesBoiteChamp {
  attributs: AttributsBoiteChamp;
  /** Id of the control the label names. */
  pour: string;
  libelle: string;
  obligatoire: boolean;
  /** Shown on hovering the label, which the box may cut: it starts with the whole label. */
  titreLibelle: string;
  /** The record form's help mark and hint line (the date picker and the quick-create dialog show none). */
  aide?: { texte: string; id: string };
  erreur?: { texte: string; testId: string };
  ref?: Ref<HTMLDivElement>;
  /** The control, and whatever hangs below it (the calendar panel). */
  children: ReactNode;
}

/** The box of one form field: label, control, hint and error, laid out by its attributes. */
export function BoiteChamp({
  attributs,
  pour,
  libelle,
  obligatoire,
  titreLibelle,
  aide,
  erreur,
  ref,
  children,
}: ProprietesBoiteChamp) {
  const { style, ...reste } = attributs;
  return (
    <div ref={ref} {...reste} style={style as CSSProperties | undefined}>
      <div className="vontar-field-libelle">
        <label htmlFor={pour} title={titreLibelle}>
          {libelle}
          {obligatoire ? ' *' : ''}
        </label>
        {aide ? (
          <span className="vontar-aide-rond" title={aide.texte} aria-hidden="true">
            ?
          </span>
        ) : null}
      </div>
      {children}
      {aide ? (
        <small id={aide.id} className="vontar-aide-champ vontar-field-hint" title={aide.texte}>
          {aide.texte}
        </small>
      ) : null}
      {erreur ? (
        <small className="vontar-erreur-champ" data-testid={erreur.testId}>
          {erreur.texte}
        </small>
      ) : null}
    </div>
  );
}
