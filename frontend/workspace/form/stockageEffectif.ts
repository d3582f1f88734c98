/**
 * Where the form keeps the draft of a new record: the browser's local storage, behind the three
 * calls the form uses so tests can pass their own. Storage may be missing, disabled or full;
 * none of that may stop the form, so every access goes through the guarded helpers below.
 */

export interface StockageBrouillon {
  getItem(cle: string): string | null;
  setItem(cle: string, valeur: string): void;
  removeItem(cle: string): void;
}

/** The page's local storage, or null when the page has none or forbids it. */
export function stockageLocal(): StockageBrouillon | null {
  try {
    return typeof localStorage === 'undefined' ? null : localStorage;
  } catch {
    // Reading the property itself throws when storage is disabled.
    return null;
  }
}

/** `undefined` means "the page's local storage"; null means "no storage". */
export function stockageEffectif(stockage: StockageBrouillon | null | undefined): StockageBrouillon | null {
  return stockage === undefined ? stockageLocal() : stockage;
}
