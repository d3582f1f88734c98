/** Shown while records are selected: their number, their PDF and, for those who may, their deletion. */
export function BarreSelection({
  moduleId,
  nombre,
  peutSupprimer,
  onSupprimer,
  onExporterPdf,
}: {
  moduleId: string;
  nombre: number;
  peutSupprimer: boolean;
  onSupprimer: () => void;
  onExporterPdf: () => void;
}) {
  return (
    <div className="vontar-barre-selection" data-testid={`barre-selection-${moduleId}`}>
      <span>{nombre} sélectionné(s)</span>
      <span className="vontar-barre-selection-actions">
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
        <button type="button" className="vontar-btn" data-testid={`exporter-selection-${moduleId}`} onClick={onExporterPdf}>
          Exporter PDF sélection
        </button>
      </span>
    </div>
  );
}
