/**
 * Index strings of the browser database. The first entry of each string is the primary key
 * (always a property of the stored object), the others are secondary indexes. Module stores are
 * derived from the catalogue so that a new column can never leave a store undeclared.
 */
import type { DefinitionModule } from '../model/types';

export const STORES_FIXES: Readonly<Record<string, string>> = {
  comptes: 'id, identifiant, role, actif',
  parametres: 'cle',
  journal: 'id, horodatage, action, cible',
  meta: 'cle',
  formation: 'id, apprenant_id, module_id, etat',
};

const INDEX_ENVELOPPE = ['id', 'cree_le', 'est_exemple', 'est_formation'];

/** The index string of a module store: envelope indexes, then the first four list columns. */
export function indexModule(definition: DefinitionModule): string {
  const entrees: string[] = [];
  for (const entree of [...INDEX_ENVELOPPE, ...definition.colonnes.slice(0, 4)]) {
    if (entree !== '' && !entrees.includes(entree)) entrees.push(entree);
  }
  return entrees.join(', ');
}

/** Every store in creation order: the fixed ones first, then one per module in catalogue order. */
export function schemaBase(catalogue: readonly DefinitionModule[]): Record<string, string> {
  const schema: Record<string, string> = { ...STORES_FIXES };
  for (const definition of catalogue) schema[definition.table] = indexModule(definition);
  return schema;
}
