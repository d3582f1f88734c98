/** A root element in memory, standing in for `document.documentElement` in display tests. */

import type { RacineAffichage } from '../workspace/display/EnvironnementAffichage';

export function racineMemoire(): RacineAffichage & { attributs: Map<string, string>; proprietes: Map<string, string> } {
  const attributs = new Map<string, string>();
  const proprietes = new Map<string, string>();
  return {
    attributs,
    proprietes,
    setAttribute: (nom, valeur) => void attributs.set(nom, valeur),
    style: { setProperty: (nom, valeur) => void proprietes.set(nom, valeur) },
  };
}
