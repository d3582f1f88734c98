import { useEffect, useRef, useState } from 'react';

/**
 * Whether an element has come near the screen once: a plan of 200 tables draws every card at
 * once but fills in a card's guests only when it nears the view, so the plan shows within a
 * frame whatever the wedding's size. One observer serves every card. Where the browser has no
 * IntersectionObserver, everything counts as seen.
 */
const MARGE = '600px 0px';
const rappels = new Map<Element, () => void>();
let observateur: IntersectionObserver | undefined;

function observer(element: Element, vu: () => void): () => void {
  observateur ??= new IntersectionObserver(
    (entrees) => {
      for (const entree of entrees) {
        if (!entree.isIntersecting) continue;
        rappels.get(entree.target)?.();
        rappels.delete(entree.target);
        observateur?.unobserve(entree.target);
      }
    },
    { rootMargin: MARGE },
  );
  rappels.set(element, vu);
  observateur.observe(element);
  return () => {
    rappels.delete(element);
    observateur?.unobserve(element);
  };
}

export function useVuUneFois<T extends Element>() {
  const ref = useRef<T>(null);
  const [vu, setVu] = useState(() => typeof IntersectionObserver === 'undefined');
  useEffect(() => {
    const element = ref.current;
    if (vu || !element) return;
    return observer(element, () => setVu(true));
  }, [vu]);
  return { ref, vu };
}
