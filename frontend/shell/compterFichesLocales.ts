/** Per module, the number of records outside training mode (sample records count). */
import { CATALOGUE } from '../model/catalogue/catalogue';
import type { Valeurs } from '../model/types';
import { base } from '../store/base';

export type ComptesFiches = Record<string, number>;

const horsFormation = (fiche: Valeurs) => fiche.est_formation !== true;

export async function compterFichesLocales(): Promise<ComptesFiches> {
  const comptes: ComptesFiches = {};
  for (const definition of CATALOGUE) {
    comptes[definition.id] = await base.fiches(definition.table).filter(horsFormation).count();
  }
  return comptes;
}

/** The same counts over the tables a collaborator received from the owner device. */
export function compterFichesPartagees(tables: Readonly<Record<string, readonly Valeurs[]>>): ComptesFiches {
  const comptes: ComptesFiches = {};
  for (const definition of CATALOGUE) comptes[definition.id] = (tables[definition.table] ?? []).filter(horsFormation).length;
  return comptes;
}

export const totalFiches = (comptes: ComptesFiches): number => Object.values(comptes).reduce((a, b) => a + b, 0);
