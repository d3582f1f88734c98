/** Writes a learner's progress row for a module, replacing the previous one of the same id. */
import { base } from '../store/base';
import type { LigneFormation } from './ProgressionFormation';

export async function enregistrerProgression(ligne: LigneFormation): Promise<void> {
  await base.table<LigneFormation, string>('formation').put(ligne);
}
