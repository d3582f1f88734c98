/**
 * The first records of a module's list as it opens after a start (ordinary records, no search,
 * no filter, the module's default sort), without sorting the whole list: one pass keeps the best
 * few, so most records cost one comparison. The order is the list's own: the column's
 * comparison, then the load order (newest modification first, then key order), exactly as
 * `listeVisible` over `ordreDeChargement` gives it.
 */
import { texteValeur } from '../../model/texteValeur';
import type { DefinitionModule, Valeurs } from '../../model/types';
import type { PremierEcran } from '../../store/premierEcran';
import { estFormation } from '../../store/lireFiches';
import { comparateurColonne, type Tri } from './listeVisible';
import { etatVueOuverture } from './memoireVuesModules';

/** Rows a copy keeps: a tall window's first screen and the rows drawn below it in reserve. */
export const LIGNES_PREMIER_ECRAN = 60;

/** The first `n` of `fiches` (in key order, one mode) in the list's order under `tri`. */
export function premiersDeListe(fiches: readonly Valeurs[], definition: DefinitionModule, tri: Tri, n: number): Valeurs[] {
  const comparer = tri.colonne ? comparateurColonne(definition, tri.colonne) : null;
  const signe = tri.sens === 'desc' ? -1 : 1;
  const position = new Map<Valeurs, number>();
  // Newest `modifie_le` first (ISO texts), then key order: the load order of the list.
  const ordre = (a: Valeurs, b: Valeurs): number => {
    const ta = texteValeur(a['modifie_le']);
    const tb = texteValeur(b['modifie_le']);
    if (ta !== tb) return ta < tb ? 1 : -1;
    return position.get(a)! - position.get(b)!;
  };
  const avant = (a: Valeurs, b: Valeurs): number => (comparer ? signe * comparer(a, b) : 0) || ordre(a, b);

  const meilleurs: Valeurs[] = [];
  if (n <= 0) return meilleurs;
  for (const [i, fiche] of fiches.entries()) {
    position.set(fiche, i);
    if (meilleurs.length === n && avant(fiche, meilleurs[n - 1]!) >= 0) continue;
    let bas = 0;
    let haut = meilleurs.length;
    while (bas < haut) {
      const milieu = (bas + haut) >> 1;
      if (avant(fiche, meilleurs[milieu]!) < 0) haut = milieu;
      else bas = milieu + 1;
    }
    meilleurs.splice(bas, 0, fiche);
    if (meilleurs.length > n) meilleurs.pop();
  }
  return meilleurs;
}

/**
 * The copy of the first screen of `definition`'s list made from every record of its store (both
 * modes, key order) at `revision`.
 */
export function copiePremierEcran(
  fiches: readonly Valeurs[],
  revision: string,
  definition: DefinitionModule,
  n = LIGNES_PREMIER_ECRAN,
): PremierEcran {
  const ordinaires = fiches.filter((fiche) => !estFormation(fiche));
  const { triColonne, triSens } = etatVueOuverture(definition);
  return {
    revision,
    nombreStore: fiches.length,
    total: ordinaires.length,
    exemplesSeuls: ordinaires.length > 0 && ordinaires.every((fiche) => fiche['est_exemple'] === true),
    colonne: triColonne,
    sens: triSens,
    fiches: premiersDeListe(ordinaires, definition, { colonne: triColonne, sens: triSens }, n),
  };
}
