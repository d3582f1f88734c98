/** Where the icon `nom` (with or without its `.svg`) is served, in the `icones` folder next to the page. */
export function urlIcone(nom: string): string {
  return `./icones/${nom.endsWith('.svg') ? nom : `${nom}.svg`}`;
}

/** An icon of the `icones` folder next to the page, decorative (hidden from screen readers). */
export function Icone({ nom, taille = 20, className }: { nom: string; taille?: number; className?: string }) {
  return (
    <img
      src={urlIcone(nom)}
      width={taille}
      height={taille}
      alt=""
      aria-hidden="true"
      className={className ? `vontar-icone ${className}` : 'vontar-icone'}
    />
  );
}
