import { beforeEach, describe, expect, it } from 'vitest';
import { CATALOGUE } from '../model/catalogue/catalogue';
import { baseVide } from '../testing/baseVide';
import { base } from './base';
import { enregistrerFiche, supprimerFiches } from './enregistrerFiche';
import { appliquerTombstones } from './appliquerTombstones';
import { effacerExemples, genererExemples, idExemple } from './genererExemples';
import { CLE_COMPTES, compterFiches, type CompteStore } from './compterFiches';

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
  // Each step runs after the previous ones; the maintained counts must match a full read after each.
  const etapes: [string, () => Promise<unknown>][] = [
    ['samples generated', () => genererExemples('awa')],
    [
      'real records created',
      () => Promise.all([enregistrerFiche(T1, { id: 'r1' }, 'awa'), enregistrerFiche(T1, { id: 'r2' }, 'awa')]),
    ],
    [
      'training records created',
      () => enregistrerFiche(T2, { id: 'f1' }, 'awa', true).then(() => enregistrerFiche(T2, { id: 'f2' }, 'awa', true)),
    ],
    ['a real record rewritten in training', () => enregistrerFiche(T1, { id: 'r1' }, 'awa', true)],
    ['a training record rewritten as real', () => enregistrerFiche(T2, { id: 'f1' }, 'awa')],
    [
      'a repeated delivery',
      () =>
        enregistrerFiche(T2, { id: 'f1', op_uuid: 'op-f1' }, 'awa').then(() =>
          enregistrerFiche(T2, { id: 'f1', op_uuid: 'op-f1' }, 'awa'),
        ),
    ],
    ['a sample edited in training', () => enregistrerFiche(T2, { id: idExemple('module2', 1) }, 'awa', true)],
    ['a bulk delete of real, training and absent ids', () => supprimerFiches(T1, ['r1', 'r2', 'absent', 'r2'], 'awa')],
    ['received tombstones', () => appliquerTombstones([{ table: T2, id: 'f2', deleted_at: 'x', deleted_by: 'b' }], 'awa')],
    ['samples removed', () => effacerExemples('awa')],
  ];

  it('keeps the stored counts equal to a full read after every kind of write', async () => {
    expect(await compterFiches(TABLES)).toEqual(await comptesLus());
    for (const [etape, ecrire] of etapes) {
      await ecrire();
      // The row itself, before a count could repair it.
      expect((await base.meta.get(CLE_COMPTES))?.valeur, etape).toEqual(await lignesLues());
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
    const echec = () => {
      throw new Error('disque plein');
    };
    base.journal.hook('creating', echec);
    try {
      await expect(enregistrerFiche(T1, { id: 'b' }, 'awa')).rejects.toThrow('disque plein');
    } finally {
      base.journal.hook('creating').unsubscribe(echec);
    }
    expect(await base.meta.get(CLE_COMPTES)).toEqual(avant);
    expect(await compterFiches(TABLES)).toEqual(await comptesLus());
  });
});
