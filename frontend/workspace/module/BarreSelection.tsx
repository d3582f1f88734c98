/** Shown while records are selected: their number and, for those who may, their deletion. */
export function BarreSelection({
  moduleId,
  nombre,
  peutSupprimer,
  onSupprimer,
}: {
  moduleId: string;
  nombre: number;
  peutSupprimer: boolean;
  onSupprimer: () => void;
}) {
  return (
    <div className="vontar-barre-selection" data-testid={`barre-selection-${moduleId}`}>
      <span>{nombre} sélectionné(s)</span>
      {peutSupprimer ? (
        <button
          type="button"
          className="vontar-btn vontar-btn-destructif"
          data-testid={`supprimer-selection-${moduleId}`}
          onClick={onSupprimer}
        >
          Supprimer ({nombre})
        </button>
      ) : null}
    </div>
  );
}
