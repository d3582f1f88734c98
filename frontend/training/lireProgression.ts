/**
 * Loads the training screen's data: the learner's results from the `formation` store and the
 * number of training records of each module (every learner's, on this device). Rows of other
 * learners, or damaged ones, are left aside; a field of the wrong type reads as missing.
 */
import type { DefinitionModule } from '../model/types';
import { base } from '../store/base';
import { compterFichesFormation as compterFormationParTable } from '../store/compterFiches';
import type { ResultatModule } from './ProgressionFormation';

const texte = (valeur: unknown): string | undefined => (typeof valeur === 'string' ? valeur : undefined);

/** What one stored progress row says, field by field. */
export function resultatDeLigne(ligne: Record<string, unknown>): ResultatModule {
  const note = ligne['note'];
  return {
    note: typeof note === 'number' && Number.isFinite(note) ? note : undefined,
    dateReussite: texte(ligne['date_reussite']),
    dateDelivrance: texte(ligne['date_delivrance']),
    reference: texte(ligne['reference']),
  };
}

export async function lireResultats(apprenant: string): Promise<Record<string, ResultatModule>> {
  const lignes = await base.table<Record<string, unknown>, string>('formation').toArray();
  const resultats: Record<string, ResultatModule> = {};
  for (const ligne of lignes) {
    const moduleId = ligne['module_id'];
    if (String(ligne['apprenant_id']) !== apprenant || typeof moduleId !== 'string') continue;
    resultats[moduleId] = resultatDeLigne(ligne);
  }
  return resultats;
}

/** Per module id, its training records, from the maintained counts: no record is read. */
export async function compterFichesFormation(modules: readonly DefinitionModule[]): Promise<Record<string, number>> {
  const parTable = await compterFormationParTable(modules.map((m) => m.table));
  return Object.fromEntries(modules.map((m) => [m.id, parTable[m.table] ?? 0]));
}
