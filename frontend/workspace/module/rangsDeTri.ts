/**
 * Ranks from a full sort by one column, kept by record object.
 *
 * Records are kept in memory between visits and replaced, never changed, on a write: the rank a
 * record got in the last full sort by a column stays true for as long as the object lives. A
 * list whose records all hold ranks from one sort is then ordered by numbers, without the
 * French collation's some 300,000 comparisons at 20,000 records. Ranks of one sort are a total
 * order over the records it sorted, so they also order any subset of them (a search, a mode).
 *
 * The sort is done either at once (`classer`, when a list needs it now) or in small steps
 * (`classerParEtapes`, for the background preparation of a list nobody looks at yet); both give
 * the same order, stable on the records' positions.
 */
import type { Valeurs } from '../../model/types';

export type Comparateur = (a: Valeurs, b: Valeurs) => number;

/**
 * By sort name, the ranks of the last full sort under that name. A new sort replaces them all,
 * so every rank held under a name comes from one sort and any two are comparable.
 */
const rangsParTri = new Map<string, WeakMap<object, number>>();

/** Comparisons between two pauses of a stepped sort: well under a millisecond. */
const COMPARAISONS_PAR_PAS = 500;

/** The records' ranks from the last sort by `nom`, or null when it did not hold them all. */
export function rangsCommuns(fiches: readonly Valeurs[], nom: string): number[] | null {
  const parFiche = rangsParTri.get(nom);
  if (!parFiche) return null;
  const rangs = new Array<number>(fiches.length);
  for (let i = 0; i < fiches.length; i++) {
    const rang = parFiche.get(fiches[i]!);
    if (rang === undefined) return null;
    rangs[i] = rang;
  }
  return rangs;
}

/**
 * Gives every record its rank from `ordre` (positions in ascending order; equal keys, equal
 * ranks), pausing every so many records; the ranks replace those of `nom` once all are given.
 */
function* noterRangs(fiches: readonly Valeurs[], nom: string, ordre: readonly number[], comparer: Comparateur) {
  const parFiche = new WeakMap<object, number>();
  const rangs = new Array<number>(fiches.length);
  let rang = 0;
  for (let position = 0; position < ordre.length; position++) {
    const indice = ordre[position]!;
    if (position > 0 && comparer(fiches[ordre[position - 1]!]!, fiches[indice]!) !== 0) rang += 1;
    rangs[indice] = rang;
    parFiche.set(fiches[indice]!, rang);
    if (position % COMPARAISONS_PAR_PAS === COMPARAISONS_PAR_PAS - 1) yield;
  }
  rangsParTri.set(nom, parFiche);
  return rangs;
}

/** Runs a stepped computation to its end. */
function jusquAuBout<T>(etapes: Generator<void, T>): T {
  for (;;) {
    const pas = etapes.next();
    if (pas.done) return pas.value;
  }
}

/** Sorts ascending with the column's comparison now and gives every record its rank. */
export function classer(fiches: readonly Valeurs[], nom: string, comparer: Comparateur): number[] {
  const ordre = fiches.map((_, i) => i).sort((a, b) => comparer(fiches[a]!, fiches[b]!) || a - b);
  return jusquAuBout(noterRangs(fiches, nom, ordre, comparer));
}

/**
 * The same sort as `classer`, as a bottom-up merge sort that pauses (yields) every few hundred
 * comparisons, so a caller can spread it over many short tasks. Merging takes the left run on
 * equal keys, so equal records keep their positions, as in `classer`.
 */
export function* classerParEtapes(fiches: readonly Valeurs[], nom: string, comparer: Comparateur) {
  const n = fiches.length;
  let ordre = fiches.map((_, i) => i);
  let suivant = new Array<number>(n);
  let comparaisons = 0;
  for (let largeur = 1; largeur < n; largeur *= 2) {
    for (let debut = 0; debut < n; debut += 2 * largeur) {
      const milieu = Math.min(debut + largeur, n);
      const fin = Math.min(debut + 2 * largeur, n);
      let gauche = debut;
      let droite = milieu;
      let sortie = debut;
      while (gauche < milieu && droite < fin) {
        const aGauche = comparer(fiches[ordre[gauche]!]!, fiches[ordre[droite]!]!) <= 0;
        suivant[sortie++] = aGauche ? ordre[gauche++]! : ordre[droite++]!;
        if (++comparaisons % COMPARAISONS_PAR_PAS === 0) yield;
      }
      while (gauche < milieu) suivant[sortie++] = ordre[gauche++]!;
      while (droite < fin) suivant[sortie++] = ordre[droite++]!;
    }
    [ordre, suivant] = [suivant, ordre];
  }
  return yield* noterRangs(fiches, nom, ordre, comparer);
}
