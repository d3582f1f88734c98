import type { CarteIndicateur } from './cartesIndicateurs';

/** The module's indicator cards, computed on the visible list. */
export function Indicateurs({ moduleId, cartes }: { moduleId: string; cartes: readonly CarteIndicateur[] }) {
  if (cartes.length === 0) return null;
  return (
    <div className="vontar-indicateurs" data-testid={`indicateurs-${moduleId}`}>
      {cartes.map((carte) => (
        <div key={carte.libelle} className="vontar-carte vontar-indicateur">
          <span className="vontar-indicateur-libelle">{carte.libelle}</span>
          <strong className="vontar-indicateur-valeur">{carte.valeur}</strong>
        </div>
      ))}
    </div>
  );
}
