/**
 * Record store and journal costs on the in-memory IndexedDB of the unit tests: the time to
 * verify a 20,000-entry journal, and the time of one upsert while 5,000 records are written.
 * Figures are for comparing one change with the next on the same machine, not absolute.
 */
import { bench, describe } from 'vitest';
import { base } from '../frontend/store/base';
import { verifierJournal } from '../frontend/store/journaliser';
import { HASH_INITIAL, texteChainage, type EntreeJournal } from '../frontend/store/EntreeJournal';
import { enregistrerFiche } from '../frontend/store/enregistrerFiche';
import { sha256Hex } from '../frontend/store/sha256Hex';
import { nouvelUuid } from '../frontend/store/nouvelUuid';

async function remplirJournal(nombre: number): Promise<void> {
  base.close();
  await base.delete();
  await base.open();
  const debut = Date.parse('2026-01-01T00:00:00.000Z');
  const entrees: EntreeJournal[] = [];
  let precedent = HASH_INITIAL;
  for (let i = 0; i < nombre; i++) {
    const entree: EntreeJournal = {
      id: nouvelUuid(),
      horodatage: new Date(debut + i).toISOString(),
      utilisateur: 'awa',
      action: 'MODIFICATION',
      cible: `invites_tables:${i}`,
      details: `version=${i}`,
      hash_precedent: precedent,
      hash_courant: '',
    };
    entree.hash_courant = await sha256Hex(texteChainage(entree));
    precedent = entree.hash_courant;
    entrees.push(entree);
  }
  await base.journal.bulkAdd(entrees);
}

describe('journal', () => {
  bench(
    'verifierJournal over 20 000 entries',
    async () => {
      const resultat = await verifierJournal();
      if (!resultat.intact || resultat.total !== 20_000) throw new Error('journal attendu intact');
    },
    { iterations: 5, time: 0, warmupIterations: 1, setup: () => remplirJournal(20_000) },
  );
});

describe('records', () => {
  let n = 0;
  bench(
    'enregistrerFiche, one record (5 000 records written)',
    async () => {
      n++;
      await enregistrerFiche('invites_tables', { nom_invite: `Invité ${n}`, quantite: n % 9, prix_unitaire: 15000 }, 'awa');
    },
    {
      iterations: 5_000,
      time: 0,
      warmupIterations: 0,
      setup: async () => {
        base.close();
        await base.delete();
        await base.open();
      },
    },
  );
});
