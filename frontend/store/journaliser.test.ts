import { createHash } from 'node:crypto';
import { beforeEach, describe, expect, it } from 'vitest';
import { baseVide } from '../testing/baseVide';
import { base } from './base';
import { journaliser, lireDernieresEntrees, TAILLE_LOT_VERIFICATION, verifierJournal } from './journaliser';
import { HASH_INITIAL, horodatageSuivant, texteChainage, type EntreeJournal } from './EntreeJournal';

const sha256Node = (texte: string) => createHash('sha256').update(texte, 'utf8').digest('hex');

async function journalDe(n: number) {
  for (let i = 0; i < n; i++) await journaliser('awa', 'CREATION', `invites_tables:${i}`, `version=${i}`);
  return base.journal.orderBy('horodatage').toArray();
}

beforeEach(baseVide);

describe('journaliser', () => {
  it('chains the first entry to 64 zeros and hashes the six fields joined by "|", unescaped', async () => {
    const entree = await journaliser('mireille', 'MAJ_PARAMETRES', 'structure|x', 'Famille | Mboumba é');
    expect(entree.hash_precedent).toBe(HASH_INITIAL);
    expect(entree.hash_courant).toBe(
      sha256Node(`${HASH_INITIAL}|${entree.horodatage}|mireille|MAJ_PARAMETRES|structure|x|Famille | Mboumba é`),
    );
    expect(entree.horodatage).toMatch(/^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/);
    expect(await verifierJournal()).toEqual({ intact: true, total: 1 });
  });

  it('links each entry to the previous one', async () => {
    const [premiere, seconde] = await journalDe(2);
    expect(seconde!.hash_precedent).toBe(premiere!.hash_courant);
  });

  it('keeps 50 appends of one tight loop in append order, with strictly increasing timestamps', async () => {
    const entrees = await Promise.all(Array.from({ length: 50 }, (_, i) => journaliser('awa', 'CREATION', 'c', `n=${i}`)));
    const stockees = await base.journal.orderBy('horodatage').toArray();
    expect(stockees.map((e) => e.id)).toEqual(entrees.map((e) => e.id));
    for (let i = 1; i < stockees.length; i++) {
      expect(stockees[i]!.horodatage > stockees[i - 1]!.horodatage).toBe(true);
    }
    expect(await verifierJournal()).toEqual({ intact: true, total: 50 });
  });

  it('chains after a last entry that has no hash as after an empty journal', async () => {
    await base.journal.add({
      id: 'a',
      horodatage: '2026-01-01T00:00:00.000Z',
      utilisateur: 'x',
      action: 'A',
      cible: '',
      details: '',
      hash_precedent: HASH_INITIAL,
      hash_courant: '',
    });
    expect((await journaliser('x', 'B', '', '')).hash_precedent).toBe(HASH_INITIAL);
  });
});

describe('horodatageSuivant', () => {
  const t = Date.parse('2026-11-20T09:15:02.123Z');
  it.each([
    ['empty journal', undefined, t, '2026-11-20T09:15:02.123Z'],
    ['clock moved on', '2026-11-20T09:15:02.100Z', t, '2026-11-20T09:15:02.123Z'],
    ['same millisecond', '2026-11-20T09:15:02.123Z', t, '2026-11-20T09:15:02.124Z'],
    ['clock set back', '2026-11-21T00:00:00.999Z', t, '2026-11-21T00:00:01.000Z'],
    ['unreadable last timestamp', 'hier', t, '2026-11-20T09:15:02.123Z'],
  ])('%s', (_cas, dernier, maintenant, attendu) => {
    expect(horodatageSuivant(dernier, maintenant)).toBe(attendu);
  });
});

describe('verifierJournal', () => {
  it('reports an empty journal as intact with total 0', async () => {
    expect(await verifierJournal()).toEqual({ intact: true, total: 0 });
  });

  it.each([
    ['changed details', 3, async (ids: string[]) => base.journal.update(ids[3]!, { details: 'version=99' })],
    ['deleted entry', 3, async (ids: string[]) => base.journal.delete(ids[3]!)],
    [
      'upper-cased digest',
      5,
      async (ids: string[]) => {
        const e = (await base.journal.get(ids[5]!))!;
        await base.journal.update(ids[5]!, { hash_courant: e.hash_courant.toUpperCase() });
      },
    ],
    [
      'two entries swapped in time',
      6,
      async (ids: string[]) => {
        const a = (await base.journal.get(ids[6]!))!;
        const b = (await base.journal.get(ids[7]!))!;
        await base.journal.update(ids[6]!, { horodatage: b.horodatage });
        await base.journal.update(ids[7]!, { horodatage: a.horodatage });
      },
    ],
    [
      'entry inserted with a valid digest of its own',
      5,
      async (ids: string[]) => {
        const avant = (await base.journal.get(ids[3]!))!;
        const apres = (await base.journal.get(ids[4]!))!;
        const horodatage = new Date((Date.parse(avant.horodatage) + Date.parse(apres.horodatage)) / 2).toISOString();
        const intrus = {
          id: 'intrus',
          horodatage,
          utilisateur: 'x',
          action: 'CREATION',
          cible: 'c',
          details: 'd',
          hash_precedent: avant.hash_courant,
          hash_courant: '',
        };
        intrus.hash_courant = sha256Node(texteChainage(intrus));
        await base.journal.add(intrus);
      },
    ],
  ])('reports "%s" at position %i of a ten-entry journal', async (_cas, position, alterer) => {
    const entrees = await journalDe(10);
    await alterer(entrees.map((e) => e.id));
    expect(await verifierJournal()).toMatchObject({ intact: false, anomalieIndex: position });
  });
});

describe('verifierJournal over several batches', () => {
  const N = 2 * TAILLE_LOT_VERIFICATION + 5;

  /** A valid chain of N entries; ids are random, so their key order is not the journal order. */
  function chaine(horodatageDe: (i: number) => string, idDe: (i: number) => string = () => crypto.randomUUID()) {
    const entrees: EntreeJournal[] = [];
    let precedent = HASH_INITIAL;
    for (let i = 0; i < N; i++) {
      const entree = {
        id: idDe(i),
        horodatage: horodatageDe(i),
        utilisateur: 'awa',
        action: 'MODIFICATION',
        cible: `invites_tables:${i}`,
        details: `version=${i}`,
        hash_precedent: precedent,
        hash_courant: '',
      };
      entree.hash_courant = sha256Node(texteChainage(entree));
      precedent = entree.hash_courant;
      entrees.push(entree);
    }
    return entrees;
  }
  const parMilliseconde = (i: number) => new Date(Date.UTC(2026, 0, 1) + i).toISOString();
  // Pairs of entries share a timestamp: the index orders them by id.
  const parPaire = (i: number) => new Date(Date.UTC(2026, 0, 1) + Math.floor(i / 2)).toISOString();
  const milieu = TAILLE_LOT_VERIFICATION + 3;

  it.each([
    ['an intact chain', chaine(parMilliseconde), { intact: true, total: N }],
    [
      'an entry changed in the second batch',
      chaine(parMilliseconde).map((e, i) => (i === milieu ? { ...e, details: 'version=0' } : e)),
      { intact: false, total: N, anomalieIndex: milieu },
    ],
    [
      'shared timestamps with ids in chain order',
      chaine(parPaire, (i) => `${String(i).padStart(6, '0')}-${crypto.randomUUID()}`),
      { intact: true, total: N },
    ],
    [
      'shared timestamps with ids against chain order',
      chaine(parPaire, (i) => `${String(i % 2 === 0 ? i + 1 : i - 1).padStart(6, '0')}`),
      { intact: false, total: N, anomalieIndex: 0 },
    ],
  ])('%s', async (_cas, entrees, attendu) => {
    await base.journal.bulkAdd(entrees);
    expect(await verifierJournal()).toEqual(attendu);
  });
});

describe('lireDernieresEntrees', () => {
  it('gives at most the requested number, newest first', async () => {
    const entrees = await journalDe(5);
    const dernieres = await lireDernieresEntrees(3);
    expect(dernieres.map((e) => e.id)).toEqual(
      entrees
        .slice(2)
        .reverse()
        .map((e) => e.id),
    );
  });
});
