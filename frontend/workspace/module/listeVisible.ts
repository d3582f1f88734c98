/**
 * The visible list of a module: the loaded records kept by the status filter and the search,
 * then sorted by the chosen column. Everything module-specific (status field, field types,
 * money fields) is read from the module definition.
 */

import { texteValeur } from '../../model/texteValeur';
import { estMontantAffiche } from '../../model/estMontantAffiche';
import { lireNombre } from '../../model/lireNombre';
import type { DefinitionChamp, DefinitionModule, Valeurs } from '../../model/types';
import { classer, rangsCommuns, type Comparateur } from './rangsDeTri';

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

// A big wedding holds thousands of records and every keystroke searches them all; the prepared
// text of a record is kept until the record object itself is replaced (records are never
// changed in place: every write or reload brings new objects).
const texteRecherchable = new WeakMap<object, string>();

/** The record's prepared search text, computed at the first call. */
export function texteDeRecherche(fiche: Valeurs): string {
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

// Sorting 20,000 records compares some 300,000 pairs: each record's key is read once per column
// and kept by record object (replaced, never changed, on every write or reload).
const clesDeTri = new Map<string, WeakMap<object, number | string>>();

/** The key of `fiche` under `nom` (a column and the way it is read), computed at the first call. */
function cleDeTri(fiche: Valeurs, nom: string, calculer: () => number | string): number | string {
  let cles = clesDeTri.get(nom);
  if (!cles) {
    cles = new WeakMap();
    clesDeTri.set(nom, cles);
  }
  let cle = cles.get(fiche);
  if (cle === undefined) {
    cle = calculer();
    cles.set(fiche, cle);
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

/** The name a module's sort by `colonne` keeps its ranks under. */
export function nomDuTri(definition: DefinitionModule, colonne: string): string {
  return `${definition.id}\u0000${colonne}`;
}

/** Stable sort; records that compare equal keep their load order in both directions. */
export function trierFiches<T extends Valeurs>(fiches: readonly T[], definition: DefinitionModule, tri: Tri): T[] {
  if (!tri.colonne) return [...fiches];
  const nom = nomDuTri(definition, tri.colonne);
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
