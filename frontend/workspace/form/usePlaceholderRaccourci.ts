/**
 * Keeps an input's placeholder within the input's width (see `raccourcirPlaceholder`),
 * measured again whenever the box is resized (window width, form preferences).
 */

import { useLayoutEffect, useRef, useState } from 'react';
import { raccourcirPlaceholder } from './raccourcirPlaceholder';

export function usePlaceholderRaccourci<T extends HTMLInputElement>(texte: string) {
  const ref = useRef<T>(null);
  const [largeurEm, setLargeurEm] = useState<number | null>(null);

  useLayoutEffect(() => {
    const champ = ref.current;
    if (!champ) return;
    const mesurer = () => {
      const style = getComputedStyle(champ);
      const police = parseFloat(style.fontSize);
      const largeur = champ.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
      // An input not laid out (hidden, or a page without layout) keeps its whole text.
      setLargeurEm(police > 0 && largeur > 0 ? largeur / police : null);
    };
    mesurer();
    if (typeof ResizeObserver === 'undefined') return;
    const observateur = new ResizeObserver(mesurer);
    observateur.observe(champ);
    return () => observateur.disconnect();
  }, []);

  return { ref, placeholder: largeurEm === null ? texte : raccourcirPlaceholder(texte, largeurEm) };
}
