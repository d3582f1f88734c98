/**
 * On narrow screens the on-screen keyboard covers the bottom bar: the shell hides the bar while
 * the keyboard is up or a text entry has the focus.
 */
const TYPES_SANS_CLAVIER = new Set(['checkbox', 'range', 'file']);

export function estSaisieTexte(element: unknown): boolean {
  if (!element || typeof element !== 'object') return false;
  const { tagName, type } = element as { tagName?: string; type?: string };
  if (tagName !== 'INPUT' && tagName !== 'TEXTAREA' && tagName !== 'SELECT') return false;
  return !TYPES_SANS_CLAVIER.has(String(type ?? '').toLowerCase());
}

/** Whether the class "vontar-kb-open" belongs on the document element. */
export function clavierOuvert(situation: {
  largeurFenetre: number;
  hauteurFenetre: number;
  hauteurVisuelle?: number;
  elementActif?: unknown;
  cible?: unknown;
}): boolean {
  if (situation.largeurFenetre >= 640) return false;
  const clavierVisible = situation.hauteurVisuelle !== undefined && situation.hauteurVisuelle < 0.78 * situation.hauteurFenetre;
  return clavierVisible || estSaisieTexte(situation.elementActif) || estSaisieTexte(situation.cible);
}
