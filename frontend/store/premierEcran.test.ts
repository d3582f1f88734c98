import { beforeEach, describe, expect, it, vi } from 'vitest';
import { INVITES } from '../model/catalogue/catalogue';
import { baseVide } from '../testing/baseVide';
import { appliquerTombstones } from './appliquerTombstones';
import { base } from './base';
import { CLE_COMPTES, revisionDe } from './compterFiches';
import { enregistrerFiche, supprimerFiches } from './enregistrerFiche';
import { enregistrerLot } from './enregistrerLot';
import { genererExemples } from './genererExemples';
import { lireFiches } from './lireFiches';
import {
  chargerPremiersEcrans,
  ecrirePremierEcran,
  lireCopie,
  lirePremierEcran,
  oublierPremiersEcrans,
  premierEcranEnMemoire,
  type PremierEcran,
} from './premierEcran';

const T = INVITES.table;

/** A copy of the store as it is now, read past every memory: its first two records in key order. */
async function copieDuStore(): Promise<PremierEcran> {
  const fiches = await base.fiches(T).toArray();
  const revision = revisionDe((await base.meta.get(CLE_COMPTES))?.valeur, T);
  if (!revision) throw new Error('aucune révision');
  return {
    revision,
    nombreStore: fiches.length,
    total: fiches.length,
    exemplesSeuls: false,
    colonne: null,
    sens: 'desc',
    fiches: fiches.slice(0, 2),
  };
}

beforeEach(async () => {
  await baseVide();
  oublierPremiersEcrans();
  await enregistrerFiche(T, { id: 'a', nom_invite: 'Awa' }, 'awa');
  await enregistrerFiche(T, { id: 'b', nom_invite: 'Bruno' }, 'awa');
  await enregistrerFiche(T, { id: 'c', nom_invite: 'Céline' }, 'awa');
});

describe('the stored first screen of a list', () => {
  it.each<[string, () => Promise<unknown>]>([
    ['a record saved', () => enregistrerFiche(T, { id: 'a', nom_invite: 'Awa N.' }, 'awa')],
    ['a training record saved', () => enregistrerFiche(T, { id: 't' }, 'awa', true)],
    ['records deleted', () => supprimerFiches(T, ['b'], 'awa')],
    ['a batch of an import', () => enregistrerLot(T, [{ nom_invite: 'Denis' }, { nom_invite: 'Eve' }], 'awa')],
    [
      'a received tombstone',
      // Dated after the record it deletes: an older marker gives way to the record.
      () =>
        appliquerTombstones(
          [{ table: T, id: 'c', deleted_at: new Date(Date.now() + 60_000).toISOString(), deleted_by: 'b' }],
          'awa',
        ),
    ],
    ['samples generated', () => genererExemples('awa')],
    [
      'a write from another tab',
      async () => {
        vi.resetModules();
        const autreBase = await import('./base');
        const autre = await import('./enregistrerFiche');
        try {
          await autre.enregistrerFiche(T, { id: 'b', nom_invite: 'Bruno K.' }, 'bruno');
        } finally {
          autreBase.base.close();
        }
      },
    ],
  ])('is shown while the store is at its revision, and no longer after %s', async (_, ecrire) => {
    const copie = await copieDuStore();
    expect(await ecrirePremierEcran(T, copie)).toBe(true);
    oublierPremiersEcrans();
    expect(await lirePremierEcran(T)).toEqual(copie);

    await ecrire();
    expect(await lirePremierEcran(T)).toBeNull();
    // Made before the write, it is not stored either.
    expect(await ecrirePremierEcran(T, copie)).toBe(false);
    const nouvelle = await copieDuStore();
    expect(await ecrirePremierEcran(T, nouvelle)).toBe(true);
    expect(await lirePremierEcran(T)).toEqual(nouvelle);
  });

  it('is not shown once records were put past the store layer, which changed their number', async () => {
    await ecrirePremierEcran(T, await copieDuStore());
    await base.fiches(T).put({ id: 'z' });
    expect(await lirePremierEcran(T)).toBeNull();
  });

  it('is held in memory until a write of its store, and not offered once the records are', async () => {
    await ecrirePremierEcran(T, await copieDuStore());
    oublierPremiersEcrans();
    expect(premierEcranEnMemoire(T)).toBeUndefined();
    await chargerPremiersEcrans([T, 'ceremonies_mariage']);
    expect(premierEcranEnMemoire(T)?.fiches.map((f) => f['id'])).toEqual(['a', 'b']);
    expect(premierEcranEnMemoire('ceremonies_mariage')).toBeUndefined();
    expect(Object.isFrozen(premierEcranEnMemoire(T)?.fiches[0])).toBe(true);

    await enregistrerFiche(T, { id: 'd' }, 'awa');
    expect(premierEcranEnMemoire(T)).toBeUndefined();

    await ecrirePremierEcran(T, await copieDuStore());
    expect(premierEcranEnMemoire(T)).toBeDefined();
    await lireFiches(T, false);
    expect(premierEcranEnMemoire(T)).toBeUndefined();
  });

  it('takes nothing of an unexpected shape', async () => {
    const bonne = await copieDuStore();
    for (const valeur of [
      null,
      'texte',
      [],
      { ...bonne, revision: 3 },
      { ...bonne, total: -1 },
      { ...bonne, nombreStore: 1.5 },
      { ...bonne, exemplesSeuls: 'non' },
      { ...bonne, colonne: 4 },
      { ...bonne, sens: 'haut' },
      { ...bonne, fiches: 'a' },
      { ...bonne, fiches: [{ nom: 'sans id' }] },
      { ...bonne, fiches: [null] },
      { ...bonne, total: 1 },
    ])
      expect(lireCopie(valeur), JSON.stringify(valeur)).toBeNull();
    expect(lireCopie(bonne)).toEqual(bonne);
    await base.meta.put({ cle: `premier_ecran:${T}`, valeur: { ...bonne, fiches: [{}] } });
    expect(await lirePremierEcran(T)).toBeNull();
  });
});
