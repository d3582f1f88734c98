/**
 * The collaborator's session token, in sessionStorage: it survives a reload of the page, not the
 * closing of the tab. A storage that refuses access simply has no token.
 */
import type { StockageCle } from './fileHorsLigne';

export const CLE_JETON_COLLABORATEUR = 'vontar-wifi-secondary-token';

export const jetonCollaborateur = {
  lire(stockage: StockageCle | undefined): string {
    try {
      return stockage?.getItem(CLE_JETON_COLLABORATEUR) ?? '';
    } catch {
      return '';
    }
  },
  ecrire(stockage: StockageCle | undefined, jeton: string): void {
    try {
      stockage?.setItem(CLE_JETON_COLLABORATEUR, jeton);
    } catch {
      // Without session storage the token lives in memory until the page reloads.
    }
  },
  effacer(stockage: StockageCle | undefined): void {
    try {
      stockage?.removeItem(CLE_JETON_COLLABORATEUR);
    } catch {
      // Nothing stored, nothing to remove.
    }
  },
};
