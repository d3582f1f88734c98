/** Per module, the number of records outside training mode (sample records count). */
import { CATALOGUE } from '../model/catalogue/catalogue';
import type { Valeurs } from '../model/types';
import { compterFiches } from '../store/compterFiches';
import { estFormation } from '../store/lireFiches';

export type ComptesFiches = Record<string, number>;

/** Read from maintained counts, never from the records themselves. */
export async function compterFichesLocales(): Promise<ComptesFiches> {
  const parTable = await compterFiches(CATALOGUE.map((definition) => definition.table));
  const comptes: ComptesFiches = {};
  for (const definition of CATALOGUE) comptes[definition.id] = parTable[definition.table] ?? 0;
  return comptes;
}

/** The same counts over the tables a collaborator received from the owner device. */
export function compterFichesPartagees(tables: Readonly<Record<string, readonly Valeurs[]>>): ComptesFiches {
  const comptes: ComptesFiches = {};
  for (const definition of CATALOGUE)
    comptes[definition.id] = (tables[definition.table] ?? []).filter((fiche) => !estFormation(fiche)).length;
  return comptes;
}

export const totalFiches = (comptes: ComptesFiches): number => Object.values(comptes).reduce((a, b) => a + b, 0);
