import { beforeEach, describe, expect, it } from 'vitest';
import { base } from '../../store/base';
import { CLE_COMPTES, compterFiches } from '../../store/compterFiches';
import { enregistrerFiche, supprimerFiches } from '../../store/enregistrerFiche';
import { lireTombstones } from '../../store/appliquerTombstones';
import { lireFiches } from '../../store/lireFiches';
import { baseVide } from '../../testing/baseVide';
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
    const g1 = await enregistrerFiche('invites_tables', { id: 'g1', nom_invite: 'Awa' }, 'awa');
    const g2 = await enregistrerFiche('invites_tables', { id: 'g2', nom_invite: 'Koffi' }, 'awa');
    const g3 = await enregistrerFiche('invites_tables', { id: 'g3', nom_invite: 'Nadia' }, 'awa');
    await enregistrerFiche('budget_mariage', { id: 'b1' }, 'awa');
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
