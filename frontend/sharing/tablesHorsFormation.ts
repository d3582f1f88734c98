import { CATALOGUE } from '../model/catalogue/catalogue';
import type { Valeurs } from '../model/types';
import { lireFiches } from '../store/lireFiches';

/** Every module's records except training ones, by store name: what leaves this device for another. */
export async function tablesHorsFormation(): Promise<Record<string, Valeurs[]>> {
  const tables: Record<string, Valeurs[]> = {};
  for (const definition of CATALOGUE) tables[definition.table] = await lireFiches(definition.table, false);
  return tables;
}
