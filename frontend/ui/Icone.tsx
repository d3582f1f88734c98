/** An icon of the `icones` folder next to the page, decorative (hidden from screen readers). */
export function Icone({ nom, taille = 20, className }: { nom: string; taille?: number; className?: string }) {
  const fichier = nom.endsWith('.svg') ? nom : `${nom}.svg`;
  return (
    <img
      src={`./icones/${fichier}`}
      width={taille}
      height={taille}
      alt=""
      aria-hidden="true"
      className={className ? `vontar-icone ${className}` : 'vontar-icone'}
    />
  );
}
