/**
 * Saves of the organisation identity from the settings cards, one after the other. Each card
 * builds a whole identity from the one it was shown; only what the card changed is laid over the
 * identity stored when the save runs. So a save still in flight (an image being stored) is never
 * undone by another card's save, and a restore made since the screen opened is never undone by
 * the next save of an unrelated field.
 */
import type { Structure } from '../../documents/identity/Structure';

export function changementsStructure(base: Structure, nouvelle: Structure): Partial<Structure> {
  const changements: Partial<Structure> = {};
  const cles = new Set([...Object.keys(base), ...Object.keys(nouvelle)]) as Set<keyof Structure>;
  for (const cle of cles) {
    if (!Object.is(base[cle], nouvelle[cle])) (changements as Record<string, unknown>)[cle] = nouvelle[cle];
  }
  return changements;
}

export interface FileStructure {
  /** Queues the save of what `nouvelle` changes relative to `base`; resolves with the identity stored. */
  enregistrer(base: Structure, nouvelle: Structure): Promise<Structure>;
}

/**
 * `appliquer` lays the changes over the stored identity and resolves with the result; it reads
 * the row itself, in the transaction that writes it.
 */
export function creerFileStructure(appliquer: (changements: Partial<Structure>) => Promise<Structure>): FileStructure {
  let file: Promise<unknown> = Promise.resolve();
  return {
    enregistrer(base, nouvelle) {
      const changements = changementsStructure(base, nouvelle);
      const tache = file.then(() => appliquer(changements));
      file = tache.catch(() => undefined);
      return tache;
    },
  };
}
