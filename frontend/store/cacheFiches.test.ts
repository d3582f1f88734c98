import { beforeEach, describe, expect, it, vi } from 'vitest';
import { CATALOGUE } from '../model/catalogue/catalogue';
import type { Valeurs } from '../model/types';
import { baseVide } from '../testing/baseVide';
import { journalEnEchec } from '../testing/journalEnEchec';
import { base } from './base';
import { cacheFiches, TAILLE_LOT } from './cacheFiches';
import { enregistrerFiche, supprimerFiches } from './enregistrerFiche';
import { appliquerTombstones } from './appliquerTombstones';
import { effacerExemples, genererExemples, idExemple } from './genererExemples';
import { lireFiches } from './lireFiches';

const TABLES = CATALOGUE.map((d) => d.table);
const [T1, T2] = TABLES as [string, string];

/** What a reader must see: the store read directly, in key order, split by mode. */
async function lues(table: string, formation: boolean): Promise<Valeurs[]> {
  return (await base.fiches(table).toArray()).filter((f) => (f['est_formation'] === true) === formation);
}

async function attendreEgales(etape: string): Promise<void> {
  for (const table of TABLES)
    for (const formation of [false, true])
      expect(await lireFiches(table, formation), `${etape}: ${table}, formation ${formation}`).toEqual(
        await lues(table, formation),
      );
}

beforeEach(baseVide);

describe('records kept in memory', () => {
  it('follow every writer of the store layer, in both modes and in key order', async () => {
    const etapes: [string, () => Promise<unknown>][] = [
      ['samples generated', () => genererExemples('awa')],
      [
        'records created out of key order',
        async () => {
          for (const id of ['m', 'a', 'z']) await enregistrerFiche(T1, { id, nom: id }, 'awa');
        },
      ],
      ['a record created in training', () => enregistrerFiche(T1, { id: 'b' }, 'awa', true)],
      ['an ordinary record rewritten in training', () => enregistrerFiche(T1, { id: 'm', nom: 'M' }, 'awa', true)],
      ['a sample edited', () => enregistrerFiche(T2, { id: idExemple('module2', 2), nom_invite: 'Autre' }, 'awa')],
      ['a bulk delete', () => supprimerFiches(T1, ['a', 'absent'], 'awa')],
      [
        'received tombstones',
        () => appliquerTombstones([{ table: T2, id: idExemple('module2', 1), deleted_at: 'x', deleted_by: 'b' }], 'awa'),
      ],
      ['samples removed', () => effacerExemples('awa')],
    ];
    await attendreEgales('empty');
    for (const [etape, ecrire] of etapes) {
      await ecrire();
      await attendreEgales(etape);
    }
  });

  it('see a write made through another connection, as another tab would', async () => {
    await enregistrerFiche(T1, { id: 'a', nom: 'Avant' }, 'awa');
    await enregistrerFiche(T1, { id: 'b' }, 'awa');
    expect(await lireFiches(T1, false)).toHaveLength(2);
    expect(cacheFiches.detient(T1)).toBe(true);

    // A second copy of the store modules has its own connection and its own memory.
    vi.resetModules();
    const autreBase = await import('./base');
    const autre = await import('./enregistrerFiche');
    try {
      await autre.enregistrerFiche(T1, { id: 'a', nom: 'Après' }, 'bruno');
      expect((await lireFiches(T1, false)).map((f) => f['nom'])).toEqual(['Après', undefined]);
      await autre.supprimerFiches(T1, ['b'], 'bruno');
      expect(await lireFiches(T1, false)).toEqual(await lues(T1, false));
    } finally {
      autreBase.base.close();
    }
  });

  it('see records written past the store layer when their number changed', async () => {
    await enregistrerFiche(T1, { id: 'a' }, 'awa');
    await lireFiches(T1, false);
    await base.fiches(T1).bulkPut([{ id: 'd1' }, { id: 'd2', est_formation: true }]);
    await attendreEgales('direct write');
  });

  it('stay as the database is after a failed save', async () => {
    await enregistrerFiche(T1, { id: 'a', nom: 'Stocké' }, 'awa');
    const avant = await lireFiches(T1, false);
    expect(await journalEnEchec(() => enregistrerFiche(T1, { id: 'a', nom: 'Perdu' }, 'awa'))).toMatchObject({
      name: 'ConstraintError',
    });
    expect(await journalEnEchec(() => enregistrerFiche(T1, { id: 'n' }, 'awa'))).toMatchObject({ name: 'ConstraintError' });
    expect(await lireFiches(T1, false)).toEqual(avant);
    await attendreEgales('failed saves');
  });

  it('give an opening during the warm-up the whole store, not the batches read so far', async () => {
    const nombre = 2 * TAILLE_LOT + 7;
    await base
      .fiches(T2)
      .bulkPut(Array.from({ length: nombre }, (_, i) => ({ id: `g${String(i).padStart(5, '0')}`, est_formation: i % 9 === 0 })));
    const prechauffage = cacheFiches.prechauffer([T2]);
    const [ordinaires, formation] = await Promise.all([lireFiches(T2, false), lireFiches(T2, true)]);
    await prechauffage;
    expect(ordinaires.length + formation.length).toBe(nombre);
    expect(ordinaires).toEqual(await lues(T2, false));
    expect(formation).toEqual(await lues(T2, true));
  });

  it('hand out frozen records, so no reader can change what others see', async () => {
    await enregistrerFiche(T1, { id: 'a', nom: 'A' }, 'awa');
    const [fiche] = await lireFiches(T1, false);
    expect(() => {
      fiche!['nom'] = 'B';
    }).toThrow(TypeError);
    expect((await lireFiches(T1, false))[0]!['nom']).toBe('A');
  });
});

describe('the progress of a read', () => {
  const nombre = 2 * TAILLE_LOT + 7;
  // The count first, then one report per batch copied.
  const attendus = [0, TAILLE_LOT, 2 * TAILLE_LOT, nombre].map((lus) => [lus, nombre]);

  async function remplir(table: string, n: number): Promise<void> {
    await base.fiches(table).bulkPut(Array.from({ length: n }, (_, i) => ({ id: `g${String(i).padStart(5, '0')}` })));
  }

  it.each<[string, (table: string) => Promise<unknown>]>([
    ['the warm-up', (table) => cacheFiches.prechauffer([table])],
    ['an opening', (table) => lireFiches(table, false)],
  ])('is reported batch by batch up to the count for a read started by %s', async (_, lire) => {
    await remplir(T2, nombre);
    const vus: number[][] = [];
    const arreter = cacheFiches.suivreLecture(T2, (lus, total) => vus.push([lus, total]));
    await lire(T2);
    arreter();
    expect(vus).toEqual(attendus);
    expect(cacheFiches.detient(T2)).toBe(true);
  });

  it('shows one read when a module is opened at start-up and the warm-up reaches it meanwhile', async () => {
    await remplir(T2, nombre);
    // Fresh store modules, as in a page just loaded: the opening is the first to use the database.
    vi.resetModules();
    const page = { base: await import('./base'), cache: await import('./cacheFiches'), lecture: await import('./lireFiches') };
    const debuts: number[] = [];
    let prechauffage: Promise<void> | undefined;
    const arreter = page.cache.cacheFiches.suivreLecture(T2, (lus, total) => {
      if (lus === 0) debuts.push(total);
      if (lus === TAILLE_LOT) prechauffage ??= page.cache.cacheFiches.prechauffer([T2]);
    });
    try {
      expect(await page.lecture.lireFiches(T2, false)).toHaveLength(nombre);
      await prechauffage;
      expect(debuts).toEqual([nombre]);
    } finally {
      arreter();
      page.base.base.close();
    }
  });

  it('gives a follower that arrives during the read the figures at once, and then the rest', async () => {
    await remplir(T2, nombre);
    const tardifs: number[][] = [];
    let arreterTardif = () => {};
    const arreter = cacheFiches.suivreLecture(T2, (lus) => {
      if (lus !== TAILLE_LOT) return;
      arreterTardif = cacheFiches.suivreLecture(T2, (l, total) => tardifs.push([l, total]));
      // Given at once, not on the next batch.
      expect(tardifs).toEqual([[TAILLE_LOT, nombre]]);
    });
    await lireFiches(T2, false);
    arreter();
    arreterTardif();
    expect(tardifs).toEqual(attendus.slice(1));
  });

  it('reports nothing once unfollowed, nor for records served from memory, nor for other stores', async () => {
    await remplir(T1, 3);
    await remplir(T2, 3);
    const vus: string[] = [];
    const arreter = cacheFiches.suivreLecture(T2, (lus, total) => vus.push(`${lus}/${total}`));
    await lireFiches(T1, false);
    await lireFiches(T2, false);
    await lireFiches(T2, true);
    expect(vus).toEqual(['0/3', '3/3']);

    arreter();
    await base.fiches(T2).put({ id: 'direct' });
    expect(await lireFiches(T2, false)).toHaveLength(4);
    expect(vus).toHaveLength(2);
  });
});
