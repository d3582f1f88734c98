import { useLayoutEffect, useRef, useState } from 'react';

/**
 * The width an element is drawn at, followed on resize, so a chart lays itself out for the
 * screen and its texts keep their size instead of shrinking with a scaled drawing.
 */
export function useLargeur<T extends HTMLElement>(initiale = 640) {
  const ref = useRef<T>(null);
  const [largeur, setLargeur] = useState(initiale);
  useLayoutEffect(() => {
    const element = ref.current;
    if (!element) return;
    const mesurer = () => {
      const mesure = Math.round(element.clientWidth);
      if (mesure > 0) setLargeur(Math.max(260, mesure));
    };
    mesurer();
    if (typeof ResizeObserver === 'undefined') return;
    const observateur = new ResizeObserver(mesurer);
    observateur.observe(element);
    return () => observateur.disconnect();
  }, []);
  return { ref, largeur };
}
