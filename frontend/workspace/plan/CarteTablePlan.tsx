import { memo, useState, type DragEvent, type ReactNode } from 'react';
import { TYPE_GLISSE } from './ListeInvitesPlan';
import { useVuUneFois } from './useVuUneFois';

/**
 * One card of the plan: its heading, its seats, and the guests it lists. A card takes the
 * guests dropped on it when moves are allowed.
 */
export const CarteTablePlan = memo(function CarteTablePlan({
  titre,
  places,
  alerte,
  testId,
  nomCible,
  peutDeplacer,
  onDeposer,
  nombreLignes,
  children,
}: {
  titre: string;
  /** The seats line under the title. */
  places: string;
  alerte: boolean;
  testId: string;
  /** The table a guest dropped here goes to; none for the column of guests without a table. */
  nomCible?: string;
  peutDeplacer: boolean;
  onDeposer: (idInvite: string, table: string) => void;
  /** Guests the card lists: the room kept for them until the card nears the view. */
  nombreLignes: number;
  children: ReactNode;
}) {
  const [survol, setSurvol] = useState(false);
  const { ref, vu } = useVuUneFois<HTMLElement>();
  const accepte = peutDeplacer && nomCible !== undefined;
  const sur = (evenement: DragEvent) => {
    if (!accepte || !evenement.dataTransfer.types.includes(TYPE_GLISSE)) return;
    evenement.preventDefault();
    evenement.dataTransfer.dropEffect = 'move';
    setSurvol(true);
  };
  const classes = ['vontar-carte', 'vontar-plan-table'];
  if (alerte) classes.push('vontar-plan-alerte');
  if (survol) classes.push('vontar-plan-survol');
  return (
    <section
      ref={ref}
      className={classes.join(' ')}
      data-testid={testId}
      aria-label={titre}
      onDragOver={accepte ? sur : undefined}
      onDragEnter={accepte ? sur : undefined}
      onDragLeave={accepte ? () => setSurvol(false) : undefined}
      onDrop={
        accepte
          ? (evenement) => {
              evenement.preventDefault();
              setSurvol(false);
              const id = evenement.dataTransfer.getData(TYPE_GLISSE);
              if (id) onDeposer(id, nomCible);
            }
          : undefined
      }
    >
      <header className="vontar-plan-table-entete">
        <h3>{titre}</h3>
        <span className="vontar-plan-places" data-testid={`${testId}-places`}>
          {places}
        </span>
      </header>
      {vu ? children : <div className="vontar-plan-attente" style={{ height: `${Math.max(1, nombreLignes) * 64}px` }} />}
    </section>
  );
});
