import { beforeEach, describe, expect, it } from 'vitest';
import { CATALOGUE } from '../model/catalogue/catalogue';
import { baseVide } from '../testing/baseVide';
import { base } from './base';
import { enregistrerFiche, supprimerFiches } from './enregistrerFiche';
import { appliquerTombstones } from './appliquerTombstones';
import { effacerExemples, genererExemples, idExemple } from './genererExemples';
import { CLE_COMPTES, compterFiches, type CompteStore } from './compterFiches';
import { journalEnEchec } from '../testing/journalEnEchec';

const TABLES = CATALOGUE.map((d) => d.table);
const [T1, T2] = TABLES as [string, string];

/** The counts the slow way: every record read and its flag checked. */
async function comptesLus(): Promise<Record<string, number>> {
  const resultat: Record<string, number> = {};
  for (const [table, compte] of Object.entries(await lignesLues())) resultat[table] = compte.total - compte.formation;
  return resultat;
}

async function lignesLues(): Promise<Record<string, CompteStore>> {
  const resultat: Record<string, CompteStore> = {};
  for (const table of TABLES) {
    const fiches = await base.fiches(table).toArray();
    resultat[table] = { total: fiches.length, formation: fiches.filter((f) => f['est_formation'] === true).length };
  }
  return resultat;
}

beforeEach(baseVide);

describe('compterFiches', () => {
  // Each step runs after the previous ones and writes the tables named; the maintained counts
  // must match a full read after each, and exactly the tables written get a new revision.
  const etapes: [string, string[], () => Promise<unknown>][] = [
    ['samples generated', TABLES, () => genererExemples('awa')],
    [
      'real records created',
      [T1],
      () => Promise.all([enregistrerFiche(T1, { id: 'r1' }, 'awa'), enregistrerFiche(T1, { id: 'r2' }, 'awa')]),
    ],
    [
      'training records created',
      [T2],
      () => enregistrerFiche(T2, { id: 'f1' }, 'awa', true).then(() => enregistrerFiche(T2, { id: 'f2' }, 'awa', true)),
    ],
    ['a real record rewritten in training', [T1], () => enregistrerFiche(T1, { id: 'r1' }, 'awa', true)],
    ['a training record rewritten as real', [T2], () => enregistrerFiche(T2, { id: 'f1' }, 'awa')],
    [
      'a repeated delivery',
      [T2],
      () =>
        enregistrerFiche(T2, { id: 'f1', op_uuid: 'op-f1' }, 'awa').then(() =>
          enregistrerFiche(T2, { id: 'f1', op_uuid: 'op-f1' }, 'awa'),
        ),
    ],
    ['a sample edited in training', [T2], () => enregistrerFiche(T2, { id: idExemple('module2', 1) }, 'awa', true)],
    ['a bulk delete of real, training and absent ids', [T1], () => supprimerFiches(T1, ['r1', 'r2', 'absent', 'r2'], 'awa')],
    [
      'received tombstones',
      [T2],
      // Dated after the record's last change, as a deletion made elsewhere afterwards is.
      () =>
        appliquerTombstones(
          [{ table: T2, id: 'f2', deleted_at: new Date(Date.now() + 60_000).toISOString(), deleted_by: 'b' }],
          'awa',
        ),
    ],
    ['samples removed', TABLES, () => effacerExemples('awa')],
  ];

  it('keeps the stored counts equal to a full read after every kind of write', async () => {
    expect(await compterFiches(TABLES)).toEqual(await comptesLus());
    let revisions: Record<string, string | undefined> = {};
    for (const [etape, ecrites, ecrire] of etapes) {
      await ecrire();
      // The row itself, before a count could repair it.
      const ligne = (await base.meta.get(CLE_COMPTES))?.valeur as Record<string, CompteStore>;
      const figures = Object.fromEntries(Object.entries(ligne).map(([t, { total, formation }]) => [t, { total, formation }]));
      expect(figures, etape).toEqual(await lignesLues());
      const apres = Object.fromEntries(TABLES.map((t) => [t, ligne[t]!.revision]));
      expect(
        TABLES.filter((t) => apres[t] !== revisions[t]),
        etape,
      ).toEqual(TABLES.filter((t) => ecrites.includes(t)));
      revisions = apres;
      expect(await compterFiches(TABLES), etape).toEqual(await comptesLus());
    }
  });

  it.each([
    ['records written directly', () => base.fiches(T1).bulkPut([{ id: 'd1', est_formation: true }, { id: 'd2' }])],
    ['records deleted directly', () => base.fiches(T1).clear()],
    ['a count row that is not an object', () => base.meta.put({ cle: CLE_COMPTES, valeur: 'abîmé' })],
    [
      'a count row with impossible figures',
      () => base.meta.put({ cle: CLE_COMPTES, valeur: { [T1]: { total: 3, formation: 9 } } }),
    ],
    ['a count row that is gone', () => base.meta.delete(CLE_COMPTES)],
  ])('recounts after %s', async (_cas, alterer) => {
    await enregistrerFiche(T1, { id: 'a' }, 'awa');
    await enregistrerFiche(T1, { id: 'b' }, 'awa', true);
    await enregistrerFiche(T1, { id: 'c' }, 'awa');
    await compterFiches(TABLES);
    await alterer();
    expect(await compterFiches(TABLES)).toEqual(await comptesLus());
    // And stays right once the row is rebuilt.
    await enregistrerFiche(T1, { id: 'e' }, 'awa', true);
    await supprimerFiches(T1, ['a'], 'awa');
    expect(await compterFiches(TABLES)).toEqual(await comptesLus());
  });

  it('leaves the counts as they were when a save fails', async () => {
    await enregistrerFiche(T1, { id: 'a' }, 'awa');
    await compterFiches(TABLES);
    const avant = await base.meta.get(CLE_COMPTES);
    expect(await journalEnEchec(() => enregistrerFiche(T1, { id: 'b' }, 'awa'))).toMatchObject({ name: 'ConstraintError' });
    expect(await base.meta.get(CLE_COMPTES)).toEqual(avant);
    expect(await compterFiches(TABLES)).toEqual(await comptesLus());
  });
});
