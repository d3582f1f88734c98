/**
 * Shrinks a one-line title until it fits its box: first the font size (down to 11.2 px or the
 * smallest size when that is larger), then the letter spacing (down to -0.04 em), then the font
 * size again down to the smallest size. At most 60 steps.
 */
export interface ElementTitre {
  style: { fontSize: string; letterSpacing: string };
  readonly clientWidth: number;
  readonly scrollWidth: number;
}

const ESPACEMENT_MIN = -0.04;
const arrondir = (valeur: number, decimales: number) => Number(valeur.toFixed(decimales));

export function ajusterTitre(element: ElementTitre, taillePetite = 10, tailleGrande = 17): void {
  let taille = tailleGrande;
  let espacement = 0;
  element.style.fontSize = `${taille}px`;
  element.style.letterSpacing = '';
  if (element.clientWidth <= 0 || element.clientWidth < 40) return;

  const plancher = Math.max(taillePetite, 11.2);
  for (let etape = 0; etape < 60 && element.scrollWidth - element.clientWidth > 0.5; etape++) {
    if (taille > plancher) {
      taille = Math.max(plancher, arrondir(taille - 0.4, 2));
      element.style.fontSize = `${taille}px`;
    } else if (espacement > ESPACEMENT_MIN) {
      espacement = Math.max(ESPACEMENT_MIN, arrondir(espacement - 0.005, 3));
      element.style.letterSpacing = `${espacement}em`;
    } else if (taille > taillePetite) {
      taille = Math.max(taillePetite, arrondir(taille - 0.3, 2));
      element.style.fontSize = `${taille}px`;
    } else {
      break;
    }
  }
}

/** Removes what `ajusterTitre` set, for the desktop layout. */
export function retirerAjustementTitre(element: Pick<ElementTitre, 'style'>): void {
  element.style.fontSize = '';
  element.style.letterSpacing = '';
}
