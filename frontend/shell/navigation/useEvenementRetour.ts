import { useEffect, useLayoutEffect, useRef } from 'react';

/** Asks the shell to go back, as every back button and the Android back key do. */
export function demanderRetour(): void {
  (window as unknown as { __vontarBackHandled?: boolean }).__vontarBackHandled = false;
  window.dispatchEvent(new Event('vontar-back'));
}

/** Runs `gerer` for every "vontar-back" event on the window, whoever dispatched it. */
export function useEvenementRetour(gerer: () => void): void {
  const courant = useRef(gerer);
  useLayoutEffect(() => {
    courant.current = gerer;
  });
  useEffect(() => {
    const surRetour = () => courant.current();
    window.addEventListener('vontar-back', surRetour);
    return () => window.removeEventListener('vontar-back', surRetour);
  }, []);
}
