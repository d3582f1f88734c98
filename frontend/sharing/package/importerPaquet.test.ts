import { beforeEach, describe, expect, it, vi } from 'vitest';
import { base } from '../../store/base';
import { CLE_COMPTES, compterFiches } from '../../store/compterFiches';
import { enregistrerFiche, supprimerFiches } from '../../store/enregistrerFiche';
import { lireTombstones } from '../../store/appliquerTombstones';
import { lireFiches } from '../../store/lireFiches';
import { aLaDate } from '../../testing/aLaDate';
import { baseVide } from '../../testing/baseVide';
import { contenuSauvegarde } from '../../store/sauvegarde/contenuSauvegarde';
import { restaurerSauvegarde } from '../../store/sauvegarde/restaurerSauvegarde';
import { construirePaquet } from './construirePaquet';
import { importerPaquet, MESSAGE_PAQUET_INVALIDE } from './importerPaquet';

const fichier = (contenu: unknown) =>
  new Blob([typeof contenu === 'string' ? contenu : JSON.stringify(contenu)], { type: 'application/json' });
const totalMaintenu = async (table: string) =>
  ((await base.meta.get(CLE_COMPTES))?.valeur as Record<string, { total?: number }>)[table]?.total;

beforeEach(async () => {
  await baseVide();
  // Establishes the maintained counts, which each write then adjusts.
  await compterFiches(['invites_tables', 'budget_mariage']);
});

describe('importerPaquet', () => {
  it('applies the markers, adds and replaces records as they come, and returns the conflicts', async () => {
    // Written before the package's deletion, which is then the newer change of b1.
    const [g1, g2, g3] = await aLaDate('2026-11-01T08:00:00.000Z', async () => {
      const fiches = [
        await enregistrerFiche('invites_tables', { id: 'g1', nom_invite: 'Awa' }, 'awa'),
        await enregistrerFiche('invites_tables', { id: 'g2', nom_invite: 'Koffi' }, 'awa'),
        await enregistrerFiche('invites_tables', { id: 'g3', nom_invite: 'Nadia' }, 'awa'),
      ];
      await enregistrerFiche('budget_mariage', { id: 'b1' }, 'awa');
      return fiches;
    });
    // Read once so the records kept in memory must follow the import's direct writes.
    await lireFiches('invites_tables', false);
    const entrees = await base.journal.count();

    const paquet = {
      version_format: 1,
      appareil_emetteur: 'QZV-AUTRE',
      genere_le: '2026-12-01T10:00:00.000Z',
      tables: {
        invites_tables: [
          { ...g1, nom_invite: 'Awa N.', version_enregistrement: 3, op_uuid: 'x' },
          { ...g2, nom_invite: 'Koffi A.', op_uuid: 'y' },
          { ...g3, op_uuid: 'z', modifie_le: '2027-01-01T00:00:00.000Z' },
          { id: 'g4', nom_invite: 'Ines', version_enregistrement: 2 },
        ],
        table_inconnue: [{ id: 'u1' }],
      },
      tombstones: [{ table: 'budget_mariage', id: 'b1', deleted_at: '2026-12-01T09:00:00.000Z', deleted_by: 'koffi' }],
    };
    const resultat = await importerPaquet(fichier(paquet), 'awa');

    expect(resultat.message).toBe('Synchronisation : 1 ajouté(s), 1 mis à jour, 1 supprimé(s), 1 conflit(s) à arbitrer.');
    expect(resultat.conflits).toEqual([
      { id: 'g2', table: 'invites_tables', local: g2, distant: paquet.tables.invites_tables[1], source: 'paquet' },
    ]);
    const fiches = await lireFiches('invites_tables', false);
    expect(fiches.map((f) => [f.id, f.nom_invite, f.version_enregistrement])).toEqual([
      ['g1', 'Awa N.', 3],
      ['g2', 'Koffi', 1],
      ['g3', 'Nadia', 1],
      ['g4', 'Ines', 2],
    ]);
    expect(await totalMaintenu('invites_tables')).toBe(4);
    expect(await totalMaintenu('budget_mariage')).toBe(0);
    expect((await lireTombstones()).map((m) => m.id)).toEqual(['b1']);
    // Only the deletion is journaled: the records are the other device's writes.
    expect((await base.journal.orderBy('horodatage').toArray()).slice(entrees).map((e) => e.action)).toEqual(['SYNC_TOMBSTONES']);
    expect(resultat.modifie).toBe(true);
  });

  it('round-trips a package built on another device', async () => {
    await enregistrerFiche('invites_tables', { id: 'g1', nom_invite: 'Awa' }, 'awa');
    await enregistrerFiche('invites_tables', { id: 'g2' }, 'awa', true);
    await supprimerFiches('budget_mariage', ['b9'], 'awa');
    const paquet = await construirePaquet();
    expect(paquet.appareil_emetteur).toMatch(/^QZV-[0-9A-F]{8}$/);
    expect((await construirePaquet()).appareil_emetteur).toBe(paquet.appareil_emetteur);

    await baseVide();
    const resultat = await importerPaquet(fichier(JSON.stringify(paquet, null, 2)), 'nadia');
    expect(resultat.message).toBe('Synchronisation : 1 ajouté(s), 0 mis à jour, 0 supprimé(s), 0 conflit(s) à arbitrer.');
    expect((await lireFiches('invites_tables', false)).map((f) => f.id)).toEqual(['g1']);
    expect((await lireFiches('invites_tables', true)).map((f) => f.id)).toEqual([]);
    expect(await lireTombstones()).toEqual(paquet.tombstones);
  });

  it('leaves out and counts malformed records and markers, and still takes the sound ones', async () => {
    await enregistrerFiche('invites_tables', { id: 'g1', nom_invite: 'Awa' }, 'awa');
    const paquet = {
      version_format: 1,
      tables: {
        invites_tables: [
          { id: 'g1', nom_invite: { toString: 0 }, version_enregistrement: 5 },
          { id: 'g2', nom_invite: 'Ines', quantite: 2, version_enregistrement: 1 },
          { id: 'g3', nom_invite: 'Paul', quantite: [2] },
          { id: { toString: 0 } },
          'pas une fiche',
        ],
        budget_mariage: [{ id: 'b1', version_enregistrement: '2' }],
      },
      tombstones: [
        { table: 'invites_tables', id: { toString: 0 }, deleted_at: 'x', deleted_by: 'y' },
        { table: 'budget_mariage', id: 'b9', deleted_at: '2026-12-01T09:00:00.000Z', deleted_by: 'koffi' },
      ],
    };
    const resultat = await importerPaquet(fichier(paquet), 'awa');

    expect(resultat.message).toBe(
      'Synchronisation : 1 ajouté(s), 0 mis à jour, 0 supprimé(s), 0 conflit(s) à arbitrer. ' +
        '6 élément(s) mal formé(s) ignoré(s) : le paquet a peut-être été modifié ou abîmé.',
    );
    expect((await lireFiches('invites_tables', false)).map((f) => [f.id, f.nom_invite])).toEqual([
      ['g1', 'Awa'],
      ['g2', 'Ines'],
    ]);
    expect(await lireFiches('budget_mariage', false)).toEqual([]);
    expect((await lireTombstones()).map((m) => m.id)).toEqual(['b9']);
  });

  it.each([
    ['text that is not JSON', '{"tables": '],
    ['JSON that is not an object', 'null'],
  ])('reports %s as an invalid file', async (_nom, contenu) => {
    expect(await importerPaquet(fichier(contenu), 'awa')).toEqual({
      message: MESSAGE_PAQUET_INVALIDE,
      conflits: [],
      modifie: false,
    });
  });
});

describe('importerPaquet, deletion markers and journal', () => {
  const marqueur = (table: string, id: string, deleted_at: string) => ({ table, id, deleted_at, deleted_by: 'koffi' });
  /** Every row of every store, the journal and `meta` included. */
  const dump = async () => Object.fromEntries(await Promise.all(base.tables.map(async (t) => [t.name, await t.toArray()])));
  const dernieresEntrees = async (depuis: number) => (await base.journal.orderBy('horodatage').toArray()).slice(depuis);

  it('deletes a record only when the marker is newer than its last change, and journals every count once', async () => {
    await aLaDate('2026-11-01T08:00:00.000Z', async () => {
      await enregistrerFiche('invites_tables', { id: 'ancien', nom_invite: 'Awa' }, 'awa');
      await enregistrerFiche('invites_tables', { id: 'change', nom_invite: 'Koffi' }, 'awa');
    });
    // Changed here after the other device deleted it: it is kept.
    await aLaDate('2026-12-05T08:00:00.000Z', () =>
      enregistrerFiche('invites_tables', { id: 'change', nom_invite: 'Koffi B.' }, 'awa'),
    );
    const entrees = await base.journal.count();
    const paquet = {
      tables: { invites_tables: [{ id: 'neuve', nom_invite: 'Ines', version_enregistrement: 1 }] },
      tombstones: [
        marqueur('invites_tables', 'ancien', '2026-12-01T09:00:00.000Z'),
        marqueur('invites_tables', 'change', '2026-12-01T09:00:00.000Z'),
        marqueur('budget_mariage', 'ailleurs', '2026-12-01T09:00:00.000Z'),
        marqueur('table_inconnue', 'x', '2026-12-01T09:00:00.000Z'),
      ],
    };

    const resultat = await importerPaquet(fichier(paquet), 'awa');

    expect(resultat.message).toBe(
      'Synchronisation : 1 ajouté(s), 0 mis à jour, 1 supprimé(s), 0 conflit(s) à arbitrer. ' +
        '1 élément(s) mal formé(s) ignoré(s) : le paquet a peut-être été modifié ou abîmé. ' +
        '1 suppression(s) reçue(s) ignorée(s) : la fiche a été modifiée ou restaurée ici après cette suppression.',
    );
    expect((await lireFiches('invites_tables', false)).map((f) => [f.id, f.nom_invite])).toEqual([
      ['change', 'Koffi B.'],
      ['neuve', 'Ines'],
    ]);
    expect((await lireTombstones()).map((m) => m.id)).toEqual(['ancien', 'ailleurs']);
    const journal = await dernieresEntrees(entrees);
    expect(journal.map((e) => [e.action, e.cible, e.details])).toEqual([
      [
        'SYNC_TOMBSTONES',
        'sync_locale',
        'nb=1;ajoutes=1;mis_a_jour=0;ignores=0;conflits=0;marqueurs_appliques=2;marqueurs_ignores=1;mal_formes=1',
      ],
    ]);
  });

  it('writes one journal entry even for a package that changes nothing', async () => {
    await enregistrerFiche('invites_tables', { id: 'g1', nom_invite: 'Awa' }, 'awa');
    const paquet = await construirePaquet();
    const entrees = await base.journal.count();
    const resultat = await importerPaquet(fichier(paquet), 'awa');
    expect(resultat).toMatchObject({
      message: 'Synchronisation : 0 ajouté(s), 0 mis à jour, 0 supprimé(s), 0 conflit(s) à arbitrer.',
      modifie: false,
    });
    expect((await dernieresEntrees(entrees)).map((e) => e.details)).toEqual([
      'nb=0;ajoutes=0;mis_a_jour=0;ignores=1;conflits=0;marqueurs_appliques=0;marqueurs_ignores=0;mal_formes=0',
    ]);
  });

  it('runs in one transaction: a failing journal append leaves records, markers and counts as they were', async () => {
    await aLaDate('2026-11-01T08:00:00.000Z', async () => {
      await enregistrerFiche('invites_tables', { id: 'g1', nom_invite: 'Awa' }, 'awa');
      await enregistrerFiche('budget_mariage', { id: 'b1' }, 'awa');
    });
    await lireFiches('invites_tables', false);
    const paquet = {
      tables: {
        invites_tables: [
          { id: 'g1', nom_invite: 'Awa N.', version_enregistrement: 5 },
          { id: 'g2', version_enregistrement: 1 },
        ],
      },
      tombstones: [
        marqueur('budget_mariage', 'b1', '2026-12-01T09:00:00.000Z'),
        marqueur('budget_mariage', 'b9', '2026-12-01T09:00:00.000Z'),
      ],
    };
    const avant = await dump();
    // Every fresh UUID repeats a stored journal id, so the entry, the import's last write, fails.
    const prise = (await base.journal.toCollection().first())!;
    const espion = vi.spyOn(globalThis.crypto, 'randomUUID').mockReturnValue(prise.id as ReturnType<Crypto['randomUUID']>);
    let resultat;
    try {
      resultat = await importerPaquet(fichier(paquet), 'awa');
    } finally {
      espion.mockRestore();
    }
    expect(resultat).toEqual({ message: MESSAGE_PAQUET_INVALIDE, conflits: [], modifie: false });
    expect(await dump()).toEqual(avant);
    // The records kept in memory follow the store, not the failed writes.
    expect((await lireFiches('invites_tables', false)).map((f) => [f.id, f.nom_invite])).toEqual([['g1', 'Awa']]);
  });

  it('keeps the real markers and records when a package carries 5,000 junk markers', async () => {
    await aLaDate('2026-11-01T08:00:00.000Z', async () => {
      for (const id of ['g1', 'g2', 'g3']) await enregistrerFiche('invites_tables', { id, nom_invite: id }, 'awa');
      // 1,990 real deletions of this device, each of which other devices must still learn.
      await supprimerFiches(
        'budget_mariage',
        Array.from({ length: 1990 }, (_, i) => `b${i}`),
        'awa',
      );
    });
    const reels = await lireTombstones();
    const flot = Array.from({ length: 5000 }, (_, i) =>
      i % 2 === 0
        ? marqueur('invites_tables', `00000000-0000-4000-8000-${String(i).padStart(12, '0')}`, '2026-12-10T09:00:00.000Z')
        : marqueur('invites_tables', `x${'\u0000'.repeat(i % 7)}${'y'.repeat(300)}`, 'demain'),
    );
    const entrees = await base.journal.count();
    const paquet = { tables: {}, tombstones: [...flot, marqueur('invites_tables', 'g2', '2026-12-10T09:00:00.000Z')] };

    const resultat = await importerPaquet(fichier(paquet), 'awa');

    expect(resultat.message).toBe(
      'Synchronisation : 0 ajouté(s), 0 mis à jour, 1 supprimé(s), 0 conflit(s) à arbitrer. ' +
        '2500 élément(s) mal formé(s) ignoré(s) : le paquet a peut-être été modifié ou abîmé. ' +
        "2491 suppression(s) reçue(s) au-delà de la limite ignorée(s) : le paquet en portait plus qu'un appareil n'en garde.",
    );
    const apres = await lireTombstones();
    expect(apres.slice(0, reels.length)).toEqual(reels);
    expect(apres).toHaveLength(2000);
    expect(apres.filter((m) => m.id === 'g2')).toHaveLength(1);
    expect((await lireFiches('invites_tables', false)).map((f) => f.id)).toEqual(['g1', 'g3']);
    expect((await dernieresEntrees(entrees)).map((e) => e.details)).toEqual([
      'nb=1;ajoutes=0;mis_a_jour=0;ignores=0;conflits=0;marqueurs_appliques=10;marqueurs_ignores=2491;mal_formes=2500',
    ]);
  });

  it('does not delete again the records a restore brought back when a package carries their old markers', async () => {
    await aLaDate('2026-11-01T08:00:00.000Z', async () => {
      await enregistrerFiche('invites_tables', { id: 'g1', nom_invite: 'Awa' }, 'awa');
      await enregistrerFiche('invites_tables', { id: 'g2', nom_invite: 'Koffi' }, 'awa');
    });
    const sauvegarde = await contenuSauvegarde(null);
    // Deleted after the backup, and the package carrying that deletion went to another device.
    await aLaDate('2026-11-10T08:00:00.000Z', () => supprimerFiches('invites_tables', ['g1', 'g2', 'jamais'], 'awa'));
    const ancien = await construirePaquet();

    const restauration = await restaurerSauvegarde(sauvegarde, 'awa');
    expect(restauration.tombstonesEffaces).toBe(2);
    expect((await lireTombstones()).map((m) => m.id)).toEqual(['jamais']);
    expect((await base.journal.orderBy('horodatage').last())?.details).toBe('tables=5;lignes=2;tombstones_effaces=2');

    const resultat = await importerPaquet(fichier(ancien), 'awa');
    expect(resultat.message).toBe(
      'Synchronisation : 0 ajouté(s), 0 mis à jour, 0 supprimé(s), 0 conflit(s) à arbitrer. ' +
        '3 suppression(s) reçue(s) ignorée(s) : la fiche a été modifiée ou restaurée ici après cette suppression.',
    );
    expect((await lireFiches('invites_tables', false)).map((f) => f.id)).toEqual(['g1', 'g2']);
    // A deletion made elsewhere after the restore still applies.
    const apres = { tables: {}, tombstones: [marqueur('invites_tables', 'g2', new Date(Date.now() + 1000).toISOString())] };
    expect((await importerPaquet(fichier(apres), 'awa')).message).toContain('1 supprimé(s)');
    expect((await lireFiches('invites_tables', false)).map((f) => f.id)).toEqual(['g1']);
  });

  it('lets a record taken from a package live on: the marker kept for it here goes', async () => {
    await aLaDate('2026-11-01T08:00:00.000Z', () => supprimerFiches('invites_tables', ['g1'], 'awa'));
    const paquet = {
      tables: {
        invites_tables: [{ id: 'g1', nom_invite: 'Awa', version_enregistrement: 2, modifie_le: '2026-11-05T08:00:00.000Z' }],
      },
      tombstones: [],
    };
    expect((await importerPaquet(fichier(paquet), 'awa')).message).toContain('1 ajouté(s)');
    expect(await lireTombstones()).toEqual([]);
    expect(await construirePaquet().then((p) => p.tombstones)).toEqual([]);
  });
});
