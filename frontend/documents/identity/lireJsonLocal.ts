/**
 * Best-effort access to the web view's local storage for device preferences. A preference is a
 * convenience: a full, blocked or missing storage must never stop a screen from showing, so
 * reads fall back to "nothing stored" and writes are dropped silently.
 */

/** The stored JSON value under `cle`, or undefined when missing, unreadable or unavailable. */
export function lireJsonLocal(cle: string): unknown {
  try {
    const texte = globalThis.localStorage?.getItem(cle);
    if (texte == null) return undefined;
    return JSON.parse(texte) as unknown;
  } catch {
    return undefined;
  }
}

export function ecrireJsonLocal(cle: string, valeur: unknown): void {
  try {
    globalThis.localStorage?.setItem(cle, JSON.stringify(valeur));
  } catch {
    // Quota reached or storage disabled: the preference lasts for this page only.
  }
}

export function retirerLocal(cle: string): void {
  try {
    globalThis.localStorage?.removeItem(cle);
  } catch {
    // Same as above: nothing to undo.
  }
}
