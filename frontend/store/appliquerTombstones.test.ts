import { beforeEach, describe, expect, it } from 'vitest';
import { aLaDate } from '../testing/aLaDate';
import { baseVide } from '../testing/baseVide';
import { base } from './base';
import { enregistrerFiche, supprimerFiches } from './enregistrerFiche';
import type { Tombstone } from './fusionnerTombstones';
import { appliquerTombstones, lireTombstones } from './appliquerTombstones';

const recu = (table: string, id: string): Tombstone => ({
  table,
  id,
  deleted_at: '2026-11-20T09:15:02.123Z',
  deleted_by: 'collab',
});
const journal = () => base.journal.orderBy('horodatage').toArray();

beforeEach(baseVide);

describe('appliquerTombstones', () => {
  it('deletes the named records, merges the sound markers and journals the number deleted', async () => {
    // Written before the received deletions, which are then the newer changes.
    await aLaDate('2026-11-01T08:00:00.000Z', async () => {
      await enregistrerFiche('invites_tables', { id: 'g1' }, 'awa');
      await enregistrerFiche('budget_mariage', { id: 'b1' }, 'awa');
      await supprimerFiches('invites_tables', ['vieux'], 'awa');
    });
    const marqueurs = [
      recu('invites_tables', 'g1'),
      recu('budget_mariage', 'b1'),
      recu('table_inconnue', 'b1'),
      recu('budget_mariage', 'absent'),
      { ...recu('budget_mariage', ''), id: '' },
    ];

    expect(await appliquerTombstones(marqueurs, 'awa')).toBe(2);
    expect(await base.fiches('invites_tables').count()).toBe(0);
    expect(await base.fiches('budget_mariage').count()).toBe(0);
    expect((await lireTombstones()).map((m) => `${m.table}/${m.id}`)).toEqual([
      'invites_tables/vieux',
      'invites_tables/g1',
      'budget_mariage/b1',
      // A marker naming no module, or no id, is refused: it would travel on to every device.
      'budget_mariage/absent',
    ]);
    const derniere = (await journal()).at(-1)!;
    expect([derniere.action, derniere.cible, derniere.details]).toEqual(['SYNC_TOMBSTONES', 'sync_locale', 'nb=2']);
  });

  it('deletes nothing and writes no journal entry for records it does not hold, yet keeps the markers', async () => {
    expect(await appliquerTombstones([recu('ceremonies_mariage', 'x')], 'awa')).toBe(0);
    expect(await journal()).toHaveLength(0);
    expect(await lireTombstones()).toEqual([recu('ceremonies_mariage', 'x')]);
  });

  it('returns 0 for an empty list and leaves the stored markers alone', async () => {
    expect(await appliquerTombstones([], 'awa')).toBe(0);
    expect(await base.meta.count()).toBe(0);
  });
});
