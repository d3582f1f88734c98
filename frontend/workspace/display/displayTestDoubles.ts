/** Test doubles of the display environment: storage in memory or failing, a root element in memory. */

import type { RacineAffichage, StockageCles } from './displayEnvironment';

export function stockageMemoire(initial: Record<string, string> = {}): StockageCles & { donnees: Map<string, string> } {
  const donnees = new Map(Object.entries(initial));
  return {
    donnees,
    getItem: (cle) => donnees.get(cle) ?? null,
    setItem: (cle, valeur) => void donnees.set(cle, valeur),
  };
}

export const stockageEnPanne: StockageCles = {
  getItem: () => {
    throw new Error('SecurityError');
  },
  setItem: () => {
    throw new Error('QuotaExceededError');
  },
};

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
