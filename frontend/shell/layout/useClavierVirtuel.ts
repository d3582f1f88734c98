import { useEffect } from 'react';
import { clavierOuvert } from './clavierOuvert';

const CLASSE = 'vontar-kb-open';

/** Keeps "vontar-kb-open" on the document element while a narrow screen's keyboard is likely up. */
export function useClavierVirtuel(): void {
  useEffect(() => {
    const racine = document.documentElement;
    let attente: ReturnType<typeof setTimeout> | undefined;
    const verifier = (cible?: EventTarget | null) => {
      const ouvert = clavierOuvert({
        largeurFenetre: window.innerWidth,
        hauteurFenetre: window.innerHeight,
        hauteurVisuelle: window.visualViewport?.height,
        elementActif: document.activeElement,
        cible: cible ?? undefined,
      });
      racine.classList.toggle(CLASSE, ouvert);
    };
    const annulerAttente = () => {
      if (attente !== undefined) clearTimeout(attente);
      attente = undefined;
    };
    const surRedimension = () => verifier();
    const surFocusIn = (e: FocusEvent) => {
      annulerAttente();
      verifier(e.target);
    };
    // Moving from one field to the next must not hide and show the bottom bar: wait 40 ms.
    const surFocusOut = () => {
      annulerAttente();
      attente = setTimeout(() => verifier(), 40);
    };
    window.visualViewport?.addEventListener('resize', surRedimension);
    window.addEventListener('resize', surRedimension);
    document.addEventListener('focusin', surFocusIn);
    document.addEventListener('focusout', surFocusOut);
    return () => {
      annulerAttente();
      window.visualViewport?.removeEventListener('resize', surRedimension);
      window.removeEventListener('resize', surRedimension);
      document.removeEventListener('focusin', surFocusIn);
      document.removeEventListener('focusout', surFocusOut);
      racine.classList.remove(CLASSE);
    };
  }, []);
}
