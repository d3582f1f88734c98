/**
 * The declarative description of a business module and of its fields. Every generic screen
 * (lists, form, CSV, documents, training) and the record store read only these shapes.
 */

/** The eleven field types the engine knows. */
export type TypeChamp =
  'texte' | 'textarea' | 'select' | 'statut' | 'date' | 'montant' | 'entier' | 'decimal' | 'calcule' | 'reference' | 'booleen';

/** A stored field value: records are flat objects of texts, numbers and booleans. */
export type ValeurChamp = string | number | boolean | null | undefined;

/** A record's field values (and, once stored, its envelope fields). */
export type Valeurs = Record<string, ValeurChamp>;

/** Produces a new record's value for a field. */
export type Generateur = { genre: 'code'; prefixe: string } | { genre: 'dateDuJour' };

export interface DefinitionChamp {
  cle: string;
  libelle: string;
  type?: TypeChamp;
  obligatoire?: boolean;
  court?: boolean;
  auto?: Generateur;
  options?: readonly string[];
  /** Formula of a `calcule` field, compiled into the program. */
  calcule?: (valeurs: Valeurs) => number;
  /** Store name (`table`) of the module this field points to. */
  reference?: string;
  /** The field is shown, and validated at save, only while this holds. */
  afficheSi?: (valeurs: Valeurs) => boolean;
}

export interface DefinitionIndicateur {
  libelle: string;
  formule: (fiches: readonly Valeurs[]) => number;
  estMontant: boolean;
  unite?: string;
}

export interface EntreeDocument {
  id: string;
  nom: string;
  format: 'A4';
  signable: boolean;
}

export interface TriDefaut {
  colonne: string;
  sens: 'asc' | 'desc';
}

export interface DefinitionModule {
  id: string;
  nom: string;
  nomCourt?: string;
  icone: string;
  table: string;
  objetCentral: string;
  champs: readonly DefinitionChamp[];
  colonnes: readonly string[];
  triDefaut?: TriDefaut;
  indicateurs: readonly DefinitionIndicateur[];
  documents: readonly EntreeDocument[];
  parametres: readonly unknown[];
  exemples: readonly Valeurs[];
}
