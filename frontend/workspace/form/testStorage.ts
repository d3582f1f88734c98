/** Storage doubles for the form's tests: in memory, or failing on every call. */

import type { StockageBrouillon } from './draftStorage';

export function stockageMemoire(initial: Record<string, string> = {}): StockageBrouillon & {
  donnees: Map<string, string>;
} {
  const donnees = new Map(Object.entries(initial));
  return {
    donnees,
    getItem: (cle) => donnees.get(cle) ?? null,
    setItem: (cle, valeur) => void donnees.set(cle, valeur),
    removeItem: (cle) => void donnees.delete(cle),
  };
}

export const stockageEnPanne: StockageBrouillon = {
  getItem: () => {
    throw new Error('SecurityError');
  },
  setItem: () => {
    throw new Error('QuotaExceededError');
  },
  removeItem: () => {
    throw new Error('SecurityError');
  },
};
