import { LIBELLES_ORIENTATION, orientationRecommandee, type CleOrientation, type Orientation } from './lireOrientation';
import './parametresDocuments.css';

const ORIENTATIONS: readonly Orientation[] = ['portrait', 'landscape'];

/** Portrait / Paysage choice for one document kind, used in settings, workspace and preview. */
export function SelecteurOrientation({
  prefixeTestId,
  type,
  valeur,
  onChange,
  compact = false,
}: {
  prefixeTestId: string;
  type: CleOrientation;
  valeur: Orientation;
  onChange: (orientation: Orientation) => void;
  compact?: boolean;
}) {
  return (
    <div
      className="vontar-orientation"
      role="radiogroup"
      aria-label="Orientation du document A4 (impression et PDF)"
      data-testid={`${prefixeTestId}-selecteur`}
    >
      <span className="vontar-orientation-legende">Orientation :</span>
      <span className="vontar-orientation-boutons">
        {ORIENTATIONS.map((orientation) => (
          <button
            key={orientation}
            type="button"
            role="radio"
            aria-checked={valeur === orientation}
            className={valeur === orientation ? 'vontar-btn vontar-btn-primaire' : 'vontar-btn'}
            data-testid={`${prefixeTestId}-${orientation}`}
            onClick={() => onChange(orientation)}
          >
            {LIBELLES_ORIENTATION[orientation].court}
          </button>
        ))}
      </span>
      {compact ? null : (
        <span className="vontar-aide-champ">(Recommandé : {LIBELLES_ORIENTATION[orientationRecommandee(type)].court})</span>
      )}
    </div>
  );
}
