import { grouperChiffres } from '../../model/formaterMontant';
import type { ProgressionLecture } from './reduireEspace';

/** "5 000 sur 20 000 éléments lus", grouped as every count of the application. */
export function texteProgression({ lus, total }: ProgressionLecture): string {
  return `${grouperChiffres(String(lus))} sur ${grouperChiffres(String(total))} ${total > 1 ? 'éléments lus' : 'élément lu'}`;
}

/**
 * The list's card while the module's records are read, with how far the read has got once the
 * store's count is known: a first read of a big module takes seconds on a slow phone.
 */
export function CarteChargement({
  progression,
  attente = false,
}: {
  progression: ProgressionLecture | null;
  /** A search, filter or sort was asked for before the records were read: it waits for them. */
  attente?: boolean;
}) {
  const figures = progression && progression.total > 0 ? progression : null;
  return (
    <div className="vontar-carte vontar-etat-liste" data-testid="chargement-liste">
      <p>Chargement des données locales...</p>
      {attente ? (
        <p data-testid="attente-liste-entiere">
          La recherche, le filtre et le tri s’appliquent à la liste entière dès qu’elle est lue.
        </p>
      ) : null}
      {figures ? (
        <>
          <progress className="vontar-lecture-barre" max={figures.total} value={figures.lus} aria-label="Lecture des éléments" />
          <p className="vontar-lecture-compte">{texteProgression(figures)}</p>
        </>
      ) : null}
    </div>
  );
}
