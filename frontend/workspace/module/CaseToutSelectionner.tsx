import { ATTENTE_LISTE_ENTIERE } from './ListePartielle';

/** "Tout sélectionner" in a table's header; it waits for the whole list while only its first rows are known. */
export function CaseToutSelectionner({
  coche,
  partielle,
  onBasculer,
}: {
  coche: boolean;
  partielle: boolean;
  onBasculer: () => void;
}) {
  return (
    <input
      type="checkbox"
      aria-label="Tout sélectionner"
      checked={coche && !partielle}
      disabled={partielle}
      title={partielle ? ATTENTE_LISTE_ENTIERE : undefined}
      onChange={onBasculer}
    />
  );
}
