/**
 * Colour theme preference: "clair" (default) or "sombre", stored under `vontar-theme`
 * and per account under `vontar-theme-<id>`; the active theme is `data-theme` on the root element.
 */

import { cleCompte, ecrireCle, lireCle, racineDe, stockageDe, type EnvironnementAffichage } from './EnvironnementAffichage';

export type Theme = 'clair' | 'sombre';

export const CLE_THEME = 'vontar-theme';

export function lireTheme(idCompte?: string, env?: EnvironnementAffichage): Theme {
  const stockage = stockageDe(env);
  if (idCompte) {
    const parCompte = lireCle(stockage, cleCompte(CLE_THEME, idCompte));
    if (parCompte === 'sombre' || parCompte === 'clair') return parCompte;
  }
  return lireCle(stockage, CLE_THEME) === 'sombre' ? 'sombre' : 'clair';
}

export function appliquerTheme(theme: Theme, idCompte?: string, env?: EnvironnementAffichage): void {
  racineDe(env)?.setAttribute('data-theme', theme);
  const stockage = stockageDe(env);
  ecrireCle(stockage, CLE_THEME, theme);
  if (idCompte) ecrireCle(stockage, cleCompte(CLE_THEME, idCompte), theme);
}
