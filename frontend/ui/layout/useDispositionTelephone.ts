import { useEffect, useState } from 'react';
import { estDispositionTelephone } from './estDispositionTelephone';

/**
 * Follows the phone layout rule and keeps the class "vontar-apk-phone" on the document element.
 * `declencheurs` are the shell values after whose change the rule is evaluated again.
 */
export function useDispositionTelephone(declencheurs: readonly unknown[]): boolean {
  const [telephone, setTelephone] = useState(() => estDispositionTelephone());

  useEffect(() => {
    const evaluer = () => {
      const valeur = estDispositionTelephone();
      document.documentElement.classList.toggle('vontar-apk-phone', valeur);
      setTelephone(valeur);
    };
    evaluer();
    window.addEventListener('resize', evaluer);
    window.addEventListener('orientationchange', evaluer);
    return () => {
      window.removeEventListener('resize', evaluer);
      window.removeEventListener('orientationchange', evaluer);
    };
  }, []);

  useEffect(() => {
    const cadre = requestAnimationFrame(() => {
      const valeur = estDispositionTelephone();
      document.documentElement.classList.toggle('vontar-apk-phone', valeur);
      setTelephone(valeur);
    });
    return () => cancelAnimationFrame(cadre);
    // eslint-disable-next-line react-hooks/exhaustive-deps -- the caller's triggers are the dependencies
  }, declencheurs);

  return telephone;
}
