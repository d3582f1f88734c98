import { vi } from 'vitest';
import { base } from '../store/base';

/**
 * Runs `ecrire` while every fresh UUID repeats the id of a stored journal entry, so the journal
 * append of a write fails with IndexedDB's own ConstraintError, and returns the failure.
 */
export async function journalEnEchec(ecrire: () => Promise<unknown>): Promise<unknown> {
  const prise = await base.journal.toCollection().first();
  if (!prise) throw new Error('the journal needs an entry first');
  const espion = vi.spyOn(globalThis.crypto, 'randomUUID').mockReturnValue(prise.id as ReturnType<Crypto['randomUUID']>);
  try {
    await ecrire();
  } catch (erreur) {
    return erreur;
  } finally {
    espion.mockRestore();
  }
  throw new Error('the write succeeded');
}
