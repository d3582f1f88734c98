/**
 * What each module's list looked like when the user left it (search, status filter, sort,
 * scroll position), kept in memory for the life of the page so that coming back to a module
 * finds it as it was. Nothing here is stored.
 */

import type { DefinitionModule } from '../../model/types';
import { TOUS, type SensTri } from './listeVisible';

export interface EtatVueModule {
  recherche: string;
  filtreStatut: string;
  /** null: no sort, the load order. */
  triColonne: string | null;
  triSens: SensTri;
  scrollY: number;
}

export interface MemoireVues {
  lire(moduleId: string): EtatVueModule | undefined;
  ecrire(moduleId: string, etat: EtatVueModule): void;
}

export function creerMemoireVues(): MemoireVues {
  const etats = new Map<string, EtatVueModule>();
  return {
    lire: (moduleId) => {
      const etat = etats.get(moduleId);
      return etat && { ...etat };
    },
    // A copy, so a caller changing its own object later does not change what was saved.
    ecrire: (moduleId, etat) => {
      etats.set(moduleId, { ...etat });
    },
  };
}

/** The page's one view-state map, shared by every workspace the shell creates. */
export const memoireVuesModules: MemoireVues = creerMemoireVues();

/**
 * The view state a module opens with: what was saved for it, each missing part falling back
 * to the module's default sort, no filter, no search and the top of the list.
 */
export function etatVueOuverture(definition: DefinitionModule, sauve?: Partial<EtatVueModule>): EtatVueModule {
  const scrollY = sauve?.scrollY;
  return {
    recherche: sauve?.recherche ?? '',
    filtreStatut: sauve?.filtreStatut ?? TOUS,
    triColonne: sauve?.triColonne ?? definition.triDefaut?.colonne ?? null,
    triSens: sauve?.triSens ?? definition.triDefaut?.sens ?? 'desc',
    scrollY: typeof scrollY === 'number' && Number.isFinite(scrollY) ? scrollY : 0,
  };
}
