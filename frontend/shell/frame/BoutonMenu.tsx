import { Icone } from '../../ui/Icone';

/** One entry of a drawer or bar: icon and label, highlighted when it is where the user is. */
export function BoutonMenu({
  icone,
  libelle,
  actif,
  onClick,
  testId,
  titre,
  destructif,
  taille = 18,
}: {
  icone: string;
  libelle: string;
  actif?: boolean;
  onClick: () => void;
  testId?: string;
  titre?: string;
  destructif?: boolean;
  taille?: number;
}) {
  const classes = ['vontar-menu-item', actif ? 'vontar-menu-item-actif' : '', destructif ? 'vontar-menu-item-destructif' : '']
    .filter(Boolean)
    .join(' ');
  return (
    <button
      type="button"
      className={classes}
      onClick={onClick}
      data-testid={testId}
      title={titre}
      aria-current={actif ? 'page' : undefined}
    >
      <Icone nom={icone} taille={taille} />
      <span>{libelle}</span>
    </button>
  );
}
