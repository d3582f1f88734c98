/**
 * Keeps an input's placeholder within the input's width (see `raccourcirPlaceholder`),
 * measured again whenever the box is resized (window width, form preferences).
 */

import { useLayoutEffect, useRef, useState } from 'react';
import { raccourcirPlaceholder, type MesureTexte } from './raccourcirPlaceholder';

/** The width of a text in the input's own font, in em; none where the page cannot draw text. */
function mesureDansLaPolice(style: CSSStyleDeclaration, police: number): MesureTexte | undefined {
  const contexte = document.createElement('canvas').getContext('2d');
  if (!contexte) return undefined;
  contexte.font = `${style.fontStyle} ${style.fontWeight} ${style.fontSize} ${style.fontFamily}`;
  return (texte) => contexte.measureText(texte).width / police;
}

interface Place {
  largeurEm: number;
  mesurer: MesureTexte | undefined;
}

export function usePlaceholderRaccourci<T extends HTMLInputElement>(texte: string) {
  const ref = useRef<T>(null);
  const [place, setPlace] = useState<Place | null>(null);

  useLayoutEffect(() => {
    const champ = ref.current;
    if (!champ) return;
    const mesurer = () => {
      const style = getComputedStyle(champ);
      const police = parseFloat(style.fontSize);
      const largeur = champ.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
      // An input not laid out (hidden, or a page without layout) keeps its whole text.
      if (!(police > 0 && largeur > 0)) {
        setPlace(null);
        return;
      }
      const largeurEm = largeur / police;
      setPlace((avant) => (avant?.largeurEm === largeurEm ? avant : { largeurEm, mesurer: mesureDansLaPolice(style, police) }));
    };
    mesurer();
    if (typeof ResizeObserver === 'undefined') return;
    const observateur = new ResizeObserver(mesurer);
    observateur.observe(champ);
    return () => observateur.disconnect();
  }, []);

  return { ref, placeholder: place === null ? texte : raccourcirPlaceholder(texte, place.largeurEm, place.mesurer) };
}
