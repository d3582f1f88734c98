/**
 * The id of the unlocked account, kept in session storage so that a reload of the page stays
 * unlocked while closing the application forgets it. Storage may be missing or refuse
 * access (private modes, locked-down web views): the id is then simply absent and the
 * application opens locked.
 */
export const CLE_SESSION_COMPTE = 'vontar-session-uid';

function stockage(): Storage | null {
  try {
    return globalThis.sessionStorage ?? null;
  } catch {
    return null;
  }
}

export function lireSessionCompte(): string | null {
  try {
    return stockage()?.getItem(CLE_SESSION_COMPTE) || null;
  } catch {
    return null;
  }
}

export function memoriserSessionCompte(id: string): void {
  try {
    stockage()?.setItem(CLE_SESSION_COMPTE, id);
  } catch {
    // Quota or access refused: the session just won't survive a reload.
  }
}

export function oublierSessionCompte(): void {
  try {
    stockage()?.removeItem(CLE_SESSION_COMPTE);
  } catch {
    // Nothing stored that could be read back either.
  }
}
