/**
 * Loads the training screen's data: the learner's results from the `formation` store and the
 * number of training records of each module (every learner's, on this device). Rows of other
 * learners, or damaged ones, are left aside; a field of the wrong type reads as missing.
 */
import type { DefinitionModule } from '../model/types';
import { base } from '../store/base';
import { lireFiches } from '../store/lireFiches';
import type { ResultatModule } from './ProgressionFormation';

const texte = (valeur: unknown): string | undefined => (typeof valeur === 'string' ? valeur : undefined);

export async function lireResultats(apprenant: string): Promise<Record<string, ResultatModule>> {
  const lignes = await base.table<Record<string, unknown>, string>('formation').toArray();
  const resultats: Record<string, ResultatModule> = {};
  for (const ligne of lignes) {
    const moduleId = ligne['module_id'];
    if (String(ligne['apprenant_id']) !== apprenant || typeof moduleId !== 'string') continue;
    const note = ligne['note'];
    resultats[moduleId] = {
      note: typeof note === 'number' && Number.isFinite(note) ? note : undefined,
      dateReussite: texte(ligne['date_reussite']),
      dateDelivrance: texte(ligne['date_delivrance']),
      reference: texte(ligne['reference']),
    };
  }
  return resultats;
}

export async function compterFichesFormation(modules: readonly DefinitionModule[]): Promise<Record<string, number>> {
  const comptes = await Promise.all(modules.map(async (m) => [m.id, (await lireFiches(m.table, true)).length] as const));
  return Object.fromEntries(comptes);
}
