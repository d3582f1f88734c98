/**
 * A screen's one inline message card: the latest result or refusal, replaced by the next one.
 * Nothing dismisses itself; the "Fermer" button clears it when the screen offers one.
 */
export type GenreMessage = 'info' | 'succes' | 'erreur';

export function CarteMessage({
  texte,
  genre = 'info',
  testId,
  onFermer,
}: {
  texte: string;
  genre?: GenreMessage;
  testId?: string;
  onFermer?: () => void;
}) {
  if (!texte) return null;
  const classe = genre === 'info' ? 'vontar-message' : `vontar-message vontar-message-${genre}`;
  return (
    <div className={classe} role={genre === 'erreur' ? 'alert' : 'status'} data-testid={testId}>
      <p>{texte}</p>
      {onFermer ? (
        <button type="button" className="vontar-btn vontar-btn-discret" aria-label="Fermer le message" onClick={onFermer}>
          Fermer
        </button>
      ) : null}
    </div>
  );
}
