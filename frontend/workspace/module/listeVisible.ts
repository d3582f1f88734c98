/**
 * The visible list of a module: the loaded records kept by the status filter and the search,
 * then sorted by the chosen column. Everything module-specific (status field, field types,
 * money fields) is read from the module definition.
 */

import { estMontantAffiche } from '../../model/estMontantAffiche';
import { lireNombre } from '../../model/lireNombre';
import type { DefinitionChamp, DefinitionModule, Valeurs } from '../../model/types';

/** Status filter value that keeps every record. */
export const TOUS = 'TOUS';

export type SensTri = 'asc' | 'desc';

export interface Tri {
  /** Column key; null or "" leaves the load order. */
  colonne: string | null;
  sens: SensTri;
}

export interface CriteresListe extends Tri {
  recherche: string;
  filtreStatut: string;
}

/** The module's status field: its first field of type `statut`. */
export function champStatut(definition: DefinitionModule): DefinitionChamp | undefined {
  return definition.champs.find((champ) => champ.type === 'statut');
}

/** Search form of a text: accents dropped (é → e), lower case, no blanks at either end. */
export function preparerRecherche(texte: string): string {
  return texte
    .normalize('NFD')
    .replace(/[\u0300-\u036f]/g, '')
    .toLowerCase()
    .trim();
}

function texteValeur(valeur: unknown): string {
  return valeur === undefined || valeur === null ? '' : String(valeur);
}

// A big wedding holds thousands of records and every keystroke searches them all; the prepared
// text of a record is kept until the record object itself is replaced (records are never
// changed in place: every write or reload brings new objects).
const texteRecherchable = new WeakMap<object, string>();

function texteDeRecherche(fiche: Valeurs): string {
  let texte = texteRecherchable.get(fiche);
  if (texte === undefined) {
    texte = preparerRecherche(Object.values(fiche).map(texteValeur).join(' '));
    texteRecherchable.set(fiche, texte);
  }
  return texte;
}

const collationFrancaise = new Intl.Collator('fr');

const DATE_JJ_MM_AAAA = /^(\d{2})\/(\d{2})\/(\d{4})$/;

/** A JJ/MM/AAAA date as AAAA-MM-JJ so that texts sort in calendar order; others unchanged. */
function cleDate(valeur: unknown): string {
  const texte = texteValeur(valeur);
  const morceaux = DATE_JJ_MM_AAAA.exec(texte);
  return morceaux ? `${morceaux[3]}-${morceaux[2]}-${morceaux[1]}` : texte;
}

type Comparateur = (a: Valeurs, b: Valeurs) => number;

// Sorting 20,000 records compares some 300,000 pairs: each record's key is read once per column
// and kept with the record object (replaced, never changed, on every write or reload).
const clesDeTri = new WeakMap<object, Map<string, number | string>>();

/** The key of `fiche` under `nom` (a column and the way it is read), computed at the first call. */
function cleDeTri(fiche: Valeurs, nom: string, calculer: () => number | string): number | string {
  let cles = clesDeTri.get(fiche);
  if (!cles) {
    cles = new Map();
    clesDeTri.set(fiche, cles);
  }
  let cle = cles.get(nom);
  if (cle === undefined) {
    cle = calculer();
    cles.set(nom, cle);
  }
  return cle;
}

/**
 * Ascending comparison of two records by one column. Numbers read like the amount format reads
 * them (empty or unreadable as 0), so the order matches what the cells show and a stray text
 * never makes the comparison NaN, which would leave the order undefined.
 */
export function comparateurColonne(definition: DefinitionModule, colonne: string): Comparateur {
  const champ = definition.champs.find((candidat) => candidat.cle === colonne);
  if (champ && (estMontantAffiche(champ) || champ.type === 'entier' || champ.type === 'decimal')) {
    const nom = `${colonne}\u0000nombre`;
    const cle = (fiche: Valeurs) => cleDeTri(fiche, nom, () => lireNombre(fiche[colonne])) as number;
    return (a, b) => cle(a) - cle(b);
  }
  const lire = champ?.type === 'date' ? cleDate : texteValeur;
  const nom = `${colonne}\u0000${champ?.type === 'date' ? 'date' : 'texte'}`;
  const cle = (fiche: Valeurs) => cleDeTri(fiche, nom, () => lire(fiche[colonne])) as string;
  return (a, b) => collationFrancaise.compare(cle(a), cle(b));
}

interface Rang {
  /** The sort that gave the rank: ranks of different sorts are not comparable. */
  tri: number;
  rang: number;
}

// Records are kept in memory between visits and replaced, never changed, on a write: the rank a
// record got in the last full sort by a column stays true for as long as the object lives. A
// list whose records all hold ranks from one sort is then ordered by numbers, without the
// French collation's some 300,000 comparisons at 20,000 records.
const rangsDeTri = new WeakMap<object, Map<string, Rang>>();
let dernierTri = 0;

/** The records' ranks from one earlier sort by `nom`, or null when any record lacks one. */
function rangsCommuns(fiches: readonly Valeurs[], nom: string): number[] | null {
  const rangs = new Array<number>(fiches.length);
  let tri: number | undefined;
  for (let i = 0; i < fiches.length; i++) {
    const rang = rangsDeTri.get(fiches[i]!)?.get(nom);
    if (!rang || (tri !== undefined && rang.tri !== tri)) return null;
    tri = rang.tri;
    rangs[i] = rang.rang;
  }
  return rangs;
}

/** Sorts ascending with the column's comparison and gives every record its rank (equal keys, equal ranks). */
function classer(fiches: readonly Valeurs[], nom: string, comparer: Comparateur): number[] {
  const ordre = fiches.map((_, i) => i).sort((a, b) => comparer(fiches[a]!, fiches[b]!) || a - b);
  const tri = ++dernierTri;
  const rangs = new Array<number>(fiches.length);
  let rang = 0;
  ordre.forEach((indice, position) => {
    if (position > 0 && comparer(fiches[ordre[position - 1]!]!, fiches[indice]!) !== 0) rang += 1;
    rangs[indice] = rang;
    let parNom = rangsDeTri.get(fiches[indice]!);
    if (!parNom) {
      parNom = new Map();
      rangsDeTri.set(fiches[indice]!, parNom);
    }
    parNom.set(nom, { tri, rang });
  });
  return rangs;
}

/** Stable sort; records that compare equal keep their load order in both directions. */
export function trierFiches<T extends Valeurs>(fiches: readonly T[], definition: DefinitionModule, tri: Tri): T[] {
  if (!tri.colonne) return [...fiches];
  const nom = `${definition.id}\u0000${tri.colonne}`;
  const rangs = rangsCommuns(fiches, nom) ?? classer(fiches, nom, comparateurColonne(definition, tri.colonne));
  const signe = tri.sens === 'desc' ? -1 : 1;
  return fiches
    .map((_, i) => i)
    .sort((a, b) => signe * (rangs[a]! - rangs[b]!) || a - b)
    .map((i) => fiches[i]!);
}

/** A click on a column header: the current column flips its direction, another starts ascending. */
export function basculerTri(courant: Tri, colonne: string): Tri & { colonne: string } {
  if (courant.colonne === colonne) return { colonne, sens: courant.sens === 'asc' ? 'desc' : 'asc' };
  return { colonne, sens: 'asc' };
}

export function listeVisible<T extends Valeurs>(
  fiches: readonly T[],
  definition: DefinitionModule,
  criteres: CriteresListe,
): T[] {
  const statut = champStatut(definition);
  const cleStatut = statut !== undefined && criteres.filtreStatut !== TOUS ? statut.cle : null;
  const cle = preparerRecherche(criteres.recherche);
  const gardees = fiches.filter(
    (fiche) =>
      (cleStatut === null || texteValeur(fiche[cleStatut]) === criteres.filtreStatut) &&
      (cle === '' || texteDeRecherche(fiche).includes(cle)),
  );
  return trierFiches(gardees, definition, criteres);
}
