/** A spacer row standing in for the rows of a long list that are not drawn. */
export function LigneEspace({ hauteur, colonnes }: { hauteur: number; colonnes: number }) {
  if (hauteur <= 0) return null;
  return (
    <tr className="vontar-ligne-espace" aria-hidden="true" style={{ height: hauteur }}>
      <td colSpan={colonnes} />
    </tr>
  );
}
