import { useEffect, useRef } from 'react';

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
  amenerEnVue = false,
}: {
  texte: string;
  genre?: GenreMessage;
  testId?: string;
  onFermer?: () => void;
  /**
   * Scrolls the card into view when a new message comes: on a screen whose actions sit far below
   * the card, the result would otherwise be announced out of sight.
   */
  amenerEnVue?: boolean;
}) {
  const carte = useRef<HTMLDivElement>(null);
  useEffect(() => {
    if (amenerEnVue && texte) carte.current?.scrollIntoView?.({ block: 'nearest', behavior: 'smooth' });
  }, [amenerEnVue, texte, genre]);
  if (!texte) return null;
  const classe = genre === 'info' ? 'vontar-message' : `vontar-message vontar-message-${genre}`;
  return (
    <div ref={carte} className={classe} role={genre === 'erreur' ? 'alert' : 'status'} data-testid={testId}>
      <p>{texte}</p>
      {onFermer ? (
        <button type="button" className="vontar-btn vontar-btn-discret" aria-label="Fermer le message" onClick={onFermer}>
          Fermer
        </button>
      ) : null}
    </div>
  );
}
