/**
 * Prepares a module's list in the background, before anyone opens it: every record's search
 * text, and the ranks of the sort the list will open with. At 20,000 guests these take some
 * 100 ms of the open (the collation of the sorted column most of it); done beforehand, the open
 * only orders numbers and the first keystroke of a search only compares texts.
 *
 * The work runs in slices of a few milliseconds between which the page is free, and stops as
 * soon as it is cancelled. It never changes what a list shows: a list opened before the work is
 * done computes what it lacks itself, exactly as it would have anyway.
 */
import type { DefinitionModule, Valeurs } from '../../model/types';
import { cacheFiches } from '../../store/cacheFiches';
import { comparateurColonne, nomDuTri, texteDeRecherche } from './listeVisible';
import { etatVueOuverture, memoireVuesModules } from './memoireVuesModules';
import { classerParEtapes, rangsCommuns } from './rangsDeTri';

/** Longest slice of work before the page gets a turn. */
const TRANCHE_MS = 6;
const TEXTES_PAR_PAS = 200;

function* etapesPreparation(fiches: readonly Valeurs[], definition: DefinitionModule, colonne: string | null) {
  for (let i = 0; i < fiches.length; i++) {
    texteDeRecherche(fiches[i]!);
    if (i % TEXTES_PAR_PAS === TEXTES_PAR_PAS - 1) yield;
  }
  if (colonne === null) return;
  const nom = nomDuTri(definition, colonne);
  if (rangsCommuns(fiches, nom) === null) yield* classerParEtapes(fiches, nom, comparateurColonne(definition, colonne));
}

const laisserLaMain = () => new Promise<void>((resolve) => setTimeout(resolve, 0));

/**
 * Prepares the search texts of `fiches` and their ranks by `colonne` (null: load order, no
 * ranks) in short slices. Resolves true once done, false when `annule` stopped it first.
 */
export async function preparerListe(
  fiches: readonly Valeurs[],
  definition: DefinitionModule,
  colonne: string | null,
  annule: () => boolean,
): Promise<boolean> {
  const etapes = etapesPreparation(fiches, definition, colonne);
  for (;;) {
    if (annule()) return false;
    const debut = performance.now();
    do {
      if (etapes.next().done) return true;
    } while (performance.now() - debut < TRANCHE_MS);
    await laisserLaMain();
  }
}

/**
 * Prepares the list `definition` opens with (the sort it was left with in this page, else its
 * default sort) from the records held in memory.
 */
export async function preparerListeModule(definition: DefinitionModule, annule: () => boolean): Promise<boolean> {
  const fiches = await cacheFiches.lire(definition.table);
  const { triColonne } = etatVueOuverture(definition, memoireVuesModules.lire(definition.id));
  return preparerListe(fiches, definition, triColonne, annule);
}
