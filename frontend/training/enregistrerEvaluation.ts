/**
 * Marks an evaluation against the learner's progress row as stored, read in the transaction that
 * writes the new row. The screen's copy may be missing (its first read failed or is still
 * running) or stale (another window marked since): marking against it could lower the best
 * mark, drop the pass dates and change the certificate reference.
 */
import { base } from '../store/base';
import { resultatDeLigne } from './lireProgression';
import { noterEvaluation, type Notation } from './noterEvaluation';
import { idProgression, type LigneFormation } from './ProgressionFormation';

export async function enregistrerEvaluation(p: Omit<Parameters<typeof noterEvaluation>[0], 'precedent'>): Promise<Notation> {
  const table = base.table<LigneFormation, string>('formation');
  return base.transaction('rw', table, async () => {
    // A damaged row is read field by field, like the screen reads it.
    const stockee = (await table.get(idProgression(p.apprenant, p.module.id))) as Record<string, unknown> | undefined;
    const notation = noterEvaluation({ ...p, precedent: stockee ? resultatDeLigne(stockee) : undefined });
    if (notation.ok) await table.put(notation.ligne);
    return notation;
  });
}
