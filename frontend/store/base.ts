/**
 * The one browser database of an installation. It is declared once (version 1, no migration)
 * and opened lazily by Dexie on first use; every store is read and written by name.
 */
import Dexie, { type Table } from 'dexie';
import { CATALOGUE } from '../model/catalogue/catalogue';
import type { Valeurs } from '../model/types';
import { APPLICATION } from '../model/application';
import type { EntreeJournal } from './EntreeJournal';
import { schemaBase } from './schemaBase';

/** `vontar_` then the package identifier with every non-alphanumeric character made `_`. */
export const NOM_BASE = `vontar_${APPLICATION.identifiantPaquet.replace(/[^A-Za-z0-9]/g, '_')}`;

/** A row of the `parametres` and `meta` stores. */
export interface LigneCle {
  cle: string;
  valeur: unknown;
}

export class BaseVontar extends Dexie {
  declare journal: Table<EntreeJournal, string>;
  declare meta: Table<LigneCle, string>;
  declare parametres: Table<LigneCle, string>;

  constructor(nom = NOM_BASE) {
    super(nom);
    this.version(1).stores(schemaBase(CATALOGUE));
  }

  /** The store of a module (or any store) by its name; throws when no such store exists. */
  fiches(table: string): Table<Valeurs, string> {
    return this.table(table) as Table<Valeurs, string>;
  }
}

export const base = new BaseVontar();

/**
 * The IndexedDB connection under Dexie, opened when needed, for the hot paths (a save, the
 * module records kept in memory) that issue their requests themselves.
 */
export async function connexionBrute(): Promise<IDBDatabase> {
  if (!base.isOpen()) await base.open();
  return base.backendDB();
}
