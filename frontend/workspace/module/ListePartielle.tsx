import { texteProgression } from './CarteChargement';
import type { ProgressionLecture } from './reduireEspace';

/** The tooltip of the tools that work on the whole list while only its first screen is known. */
export const ATTENTE_LISTE_ENTIERE = 'Disponible dès que la liste entière est lue.';

/**
 * Under the first rows of a list whose records are still being read: says that the rest is
 * coming, and that what works on the whole list waits for it.
 */
export function NoteListePartielle({
  moduleId,
  lectureEnCours,
  progression,
}: {
  moduleId: string;
  lectureEnCours: boolean;
  progression: ProgressionLecture | null;
}) {
  return (
    <p className="vontar-liste-partielle" role="status" data-testid={`liste-partielle-${moduleId}`}>
      {lectureEnCours
        ? `Lecture de la suite de la liste${progression && progression.total > 0 ? ` (${texteProgression(progression)})` : ''}… ` +
          'La recherche, le tri, « Tout sélectionner », les totaux et les exports attendent la liste entière.'
        : 'La suite de la liste n’a pas pu être lue. Revenez sur ce module dans un instant.'}
    </p>
  );
}
