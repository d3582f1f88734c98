/** Reading the stored deletion markers and applying markers received from another device. */
import { moduleParTable } from '../model/catalogue/catalogue';
import { base } from './base';
import { journaliser } from './journaliser';
import { mettreAJourComptes } from './compterFiches';
import { estFormation } from './estFormation';
import { cacheFiches } from './cacheFiches';
import { CLE_TOMBSTONES, fusionnerTombstones, listeTombstones, type Tombstone } from './fusionnerTombstones';

export async function lireTombstones(): Promise<Tombstone[]> {
  return listeTombstones((await base.meta.get(CLE_TOMBSTONES))?.valeur);
}

/**
 * Deletes every record a received marker names (a received marker always wins), merges all
 * received markers into the stored list, and journals the deletions when there were any.
 * Returns the number of records actually deleted.
 */
export async function appliquerTombstones(recus: readonly Tombstone[], utilisateur: string): Promise<number> {
  if (recus.length === 0) return 0;
  // Every received marker joins the stored list, valid or not; only entries that are not even
  // objects (null, a number) cannot be keyed by (table, id) and are dropped.
  const marqueurs = recus.filter((m): m is Tombstone => typeof m === 'object' && m !== null);

  let supprimes = 0;
  for (const marqueur of marqueurs) {
    const definition = moduleParTable(marqueur.table);
    if (!definition || marqueur.id === undefined || marqueur.id === null || marqueur.id === '') continue;
    const store = base.fiches(definition.table);
    const id = String(marqueur.id);
    const revisions = await base.transaction('rw', [store, base.meta], async () => {
      const stockee = await store.get(id);
      if (stockee === undefined) return undefined;
      const [, revisions] = await Promise.all([
        store.delete(id),
        mettreAJourComptes(definition.table, -1, -Number(estFormation(stockee))),
      ]);
      return revisions;
    });
    if (revisions) {
      cacheFiches.noterEcriture(definition.table, revisions, [], [id]);
      supprimes++;
    }
  }

  await base.transaction('rw', base.meta, async () => {
    const liste = listeTombstones((await base.meta.get(CLE_TOMBSTONES))?.valeur);
    await base.meta.put({ cle: CLE_TOMBSTONES, valeur: fusionnerTombstones(liste, marqueurs) });
  });

  if (supprimes > 0) await journaliser(utilisateur, 'SYNC_TOMBSTONES', 'sync_locale', `nb=${supprimes}`);
  return supprimes;
}
