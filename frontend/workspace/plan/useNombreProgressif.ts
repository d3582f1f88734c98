import { useEffect, useState } from 'react';

/** Cards drawn in the plan's first frame: more than a tall screen shows. */
export const PREMIERES_CARTES = 24;
/** Cards added in each following task. */
const CARTES_PAR_PAS = 40;

/**
 * How many of `total` cards to draw now: the first screen's at once, the others a few dozen per
 * task once that screen is painted, so a plan of hundreds of tables shows as fast as a small
 * one and the page stays free between the steps.
 */
export function useNombreProgressif(total: number): number {
  const [affiches, setAffiches] = useState(PREMIERES_CARTES);
  const complet = affiches >= total;
  useEffect(() => {
    if (complet) return;
    let minuterie: ReturnType<typeof setTimeout> | undefined;
    // After the next frame, so the first screen is painted before anything is added.
    const image = requestAnimationFrame(() => {
      minuterie = setTimeout(() => setAffiches((n) => n + CARTES_PAR_PAS), 0);
    });
    return () => {
      cancelAnimationFrame(image);
      clearTimeout(minuterie);
    };
  }, [affiches, complet]);
  return Math.min(total, affiches);
}
