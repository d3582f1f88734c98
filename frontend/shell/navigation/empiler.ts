/**
 * The navigation stack behind every "back": previous locations, oldest first, at most 40.
 */
import type { Ecran } from './ecrans';

export interface EntreeNavigation {
  ecran: Ecran;
  moduleId?: string;
}

export const MAX_PILE_NAVIGATION = 40;

/** The location shown: the module id counts only on the module screen. */
export function emplacement(ecran: Ecran, moduleId: string): EntreeNavigation {
  return ecran === 'module' ? { ecran, moduleId } : { ecran };
}

export function memeEmplacement(a: EntreeNavigation, b: EntreeNavigation): boolean {
  return a.ecran === b.ecran && (a.moduleId ?? '') === (b.moduleId ?? '');
}

/** Remembers `courant` before moving to `cible`; moving to the same place remembers nothing. */
export function empiler(
  pile: readonly EntreeNavigation[],
  courant: EntreeNavigation,
  cible: EntreeNavigation,
): EntreeNavigation[] {
  if (memeEmplacement(courant, cible)) return [...pile];
  return [...pile, courant].slice(-MAX_PILE_NAVIGATION);
}

/**
 * Where "back" leads from `courant`: the last remembered location, else the dashboard, else
 * nowhere (already on the dashboard with nothing remembered).
 */
export function reculer(
  pile: readonly EntreeNavigation[],
  courant: EntreeNavigation,
): { pile: EntreeNavigation[]; precedent?: EntreeNavigation } {
  const precedent = pile.at(-1);
  if (precedent) return { pile: pile.slice(0, -1), precedent };
  if (courant.ecran !== 'accueil') return { pile: [], precedent: { ecran: 'accueil' } };
  return { pile: [] };
}
