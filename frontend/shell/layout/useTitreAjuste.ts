import { useLayoutEffect, useRef } from 'react';
import { ajusterTitre } from './ajusterTitre';

/**
 * A ref for a one-line title that shrinks to fit its box while `affiche` holds (the title is on
 * screen), again on every resize.
 */
export function useTitreAjuste<T extends HTMLElement>(taillePetite: number, tailleGrande: number, affiche: boolean) {
  const ref = useRef<T>(null);
  useLayoutEffect(() => {
    if (!affiche) return;
    const ajuster = () => {
      if (ref.current) ajusterTitre(ref.current, taillePetite, tailleGrande);
    };
    ajuster();
    window.addEventListener('resize', ajuster);
    return () => window.removeEventListener('resize', ajuster);
  }, [taillePetite, tailleGrande, affiche]);
  return ref;
}
