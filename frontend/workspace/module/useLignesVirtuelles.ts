/**
 * Which rows of a long list the page draws: only those near the window's view, with two spacer
 * rows standing in for the others so the scroll bar still measures the whole list. A wedding
 * of 20,000 guests would otherwise put hundreds of thousands of cells in the page at every
 * keystroke. Rows are measured once drawn, so a row taller than the estimate (a wrapped label,
 * a badge) still places the following ones right.
 */
import { useWindowVirtualizer } from '@tanstack/react-virtual';
import { useLayoutEffect, useRef, useState } from 'react';

/** Rows drawn beyond each edge of the view, so a fast scroll or a Tab never meets a blank. */
const LIGNES_EN_RESERVE = 12;

export function useLignesVirtuelles(nombre: number, hauteurEstimee: number) {
  const corps = useRef<HTMLTableSectionElement>(null);
  // Where the rows start in the page: moves when a message or a selection bar appears above.
  const [debut, setDebut] = useState(0);
  // Any render may move the table (a message card or the selection bar above it), so this runs
  // after each one; it settles at once because the state changes only when the table moved.
  // eslint-disable-next-line react-hooks/exhaustive-deps
  useLayoutEffect(() => {
    const element = corps.current;
    if (!element) return;
    const haut = Math.round(element.getBoundingClientRect().top + window.scrollY);
    if (haut !== debut) setDebut(haut);
  });
  const virtualiseur = useWindowVirtualizer({
    count: nombre,
    estimateSize: () => hauteurEstimee,
    overscan: LIGNES_EN_RESERVE,
    scrollMargin: debut,
  });
  const lignes = virtualiseur.getVirtualItems();
  const premiere = lignes[0];
  const derniere = lignes[lignes.length - 1];
  return {
    corps,
    lignes,
    espaceAvant: premiere ? premiere.start - debut : 0,
    espaceApres: derniere ? Math.max(0, virtualiseur.getTotalSize() - (derniere.end - debut)) : 0,
    mesurer: virtualiseur.measureElement,
  };
}
