import { beforeEach, describe, expect, it } from 'vitest';
import { baseVide } from '../testing/baseVide';
import { base } from './base';
import { compterFiches, compterFichesFormation } from './compterFiches';
import { enregistrerFiche, supprimerFiches } from './enregistrerFiche';
import { enregistrerLot } from './enregistrerLot';
import { CLE_TOMBSTONES } from './fusionnerTombstones';
import { verifierJournal } from './journaliser';
import { lireFiches } from './lireFiches';

const TABLE = 'invites_tables';
const journal = async () =>
  (await base.journal.orderBy('horodatage').toArray()).map((e) => `${e.utilisateur} ${e.action} ${e.cible} ${e.details}`);

beforeEach(baseVide);

describe('enregistrerLot', () => {
  it('saves each record as a save of its own would: versions, repeats, deletion markers, journal chain, counts', async () => {
    await enregistrerFiche(TABLE, { id: 'stockee', op_uuid: 'op-0', nom_invite: 'Avant' }, 'awa');
    await enregistrerFiche(TABLE, { id: 'revenue', nom_invite: 'Supprimée' }, 'awa');
    await supprimerFiches(TABLE, ['revenue', 'autre'], 'awa');

    const fiches = await enregistrerLot(
      TABLE,
      [
        // The same delivery again changes nothing.
        { id: 'stockee', op_uuid: 'op-0', nom_invite: 'Ignorée' },
        { id: 'neuve', nom_invite: 'Neuve' },
        { id: 'stockee', nom_invite: 'Après' },
        { id: 'neuve', nom_invite: 'Neuve 2' },
        { id: 'revenue', nom_invite: 'Revenue' },
      ],
      'koffi',
    );

    expect(fiches.map((f) => [f.id, f.version_enregistrement])).toEqual([
      ['stockee', 1],
      ['neuve', 1],
      ['stockee', 2],
      ['neuve', 2],
      ['revenue', 1],
    ]);
    expect(Object.isFrozen(fiches[0])).toBe(true);
    const stockees = await lireFiches(TABLE, false);
    expect(stockees.map((f) => `${f['id']}:${f['nom_invite']}`).sort()).toEqual([
      'neuve:Neuve 2',
      'revenue:Revenue',
      'stockee:Après',
    ]);
    expect((await journal()).slice(3)).toEqual([
      'koffi CREATION invites_tables:neuve version=1',
      'koffi MODIFICATION invites_tables:stockee version=2',
      'koffi MODIFICATION invites_tables:neuve version=2',
      'koffi CREATION invites_tables:revenue version=1',
    ]);
    expect(await verifierJournal()).toMatchObject({ intact: true, total: 7 });
    expect((await base.meta.get(CLE_TOMBSTONES))?.valeur).toEqual([expect.objectContaining({ id: 'autre' })]);
    expect(await compterFiches([TABLE])).toEqual({ [TABLE]: 3 });
  });

  it('writes training records flagged, with no journal entry, and counts them apart', async () => {
    await enregistrerLot(TABLE, [{ nom_invite: 'A' }, { nom_invite: 'B' }], 'awa', true);
    expect(await journal()).toEqual([]);
    expect(await compterFichesFormation([TABLE])).toEqual({ [TABLE]: 2 });
    expect(await compterFiches([TABLE])).toEqual({ [TABLE]: 0 });
  });

  it('writes nothing of a batch when one record cannot be stored', async () => {
    await expect(
      enregistrerLot(
        TABLE,
        [
          { id: 'a', nom_invite: 'A' },
          { id: 'b', nom_invite: (() => 0) as never },
        ],
        'awa',
      ),
    ).rejects.toThrow();
    expect(await base.fiches(TABLE).count()).toBe(0);
    expect(await journal()).toEqual([]);
    expect(await compterFiches([TABLE])).toEqual({ [TABLE]: 0 });
  });
});
