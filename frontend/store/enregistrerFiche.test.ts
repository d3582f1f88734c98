import { beforeEach, describe, expect, it } from 'vitest';
import { baseVide } from '../testing/baseVide';
import { base } from './base';
import { verifierJournal } from './journaliser';
import { enregistrerFiche, supprimerFiches } from './enregistrerFiche';
import { CLE_TOMBSTONES } from './fusionnerTombstones';
import { lireTombstones } from './appliquerTombstones';
import { journalEnEchec } from '../testing/journalEnEchec';

const TABLE = 'invites_tables';
const journal = () => base.journal.orderBy('horodatage').toArray();

beforeEach(baseVide);

describe('enregistrerFiche', () => {
  it('stores a repeated delivery of the same operation once', async () => {
    const premier = await enregistrerFiche(TABLE, { nom_invite: 'Famille Nkounkou', op_uuid: 'op-1' }, 'awa');
    const second = await enregistrerFiche(TABLE, { id: premier.id, nom_invite: 'Autre', op_uuid: 'op-1' }, 'awa');
    expect(second).toEqual(premier);
    expect(await base.fiches(TABLE).get(premier.id)).toEqual(premier);
    expect(await journal()).toHaveLength(1);
  });

  it('versions each write, keeps cree_le and journals CREATION then MODIFICATION', async () => {
    const v1 = await enregistrerFiche(TABLE, { nom_invite: 'A', quantite: 2 }, 'awa');
    await new Promise((r) => setTimeout(r, 2));
    const v2 = await enregistrerFiche(TABLE, { id: v1.id, nom_invite: 'B' }, 'bruno');
    expect(v1).toMatchObject({ version_enregistrement: 1, est_exemple: false, est_formation: false });
    expect(v1.id).toMatch(/^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
    expect(v2).toMatchObject({ version_enregistrement: 2, cree_le: v1.cree_le, nom_invite: 'B', quantite: 2 });
    expect(v2.modifie_le > v1.modifie_le).toBe(true);
    expect(v2.op_uuid).not.toBe(v1.op_uuid);
    expect((await journal()).map((e) => [e.utilisateur, e.action, e.cible, e.details])).toEqual([
      ['awa', 'CREATION', `${TABLE}:${v1.id}`, 'version=1'],
      ['bruno', 'MODIFICATION', `${TABLE}:${v1.id}`, 'version=2'],
    ]);
  });

  it('ignores the bookkeeping values a caller sends', async () => {
    await enregistrerFiche(TABLE, { id: 'g1' }, 'awa');
    await enregistrerFiche(TABLE, { id: 'g1' }, 'awa');
    const fiche = await enregistrerFiche(
      TABLE,
      { id: 'g1', version_enregistrement: 7, cree_le: '1999-01-01T00:00:00.000Z', modifie_le: 'x' },
      'awa',
    );
    expect(fiche.version_enregistrement).toBe(3);
    expect(fiche.cree_le).not.toBe('1999-01-01T00:00:00.000Z');
    expect(fiche.modifie_le).not.toBe('x');
  });

  it('takes est_exemple from the values, else from the stored record', async () => {
    await base
      .fiches(TABLE)
      .put({ id: 'ex-module2-1', op_uuid: 'op-ex-module2-1', version_enregistrement: 1, est_exemple: true });
    expect((await enregistrerFiche(TABLE, { id: 'ex-module2-1', plan_table: 'T1' }, 'awa')).est_exemple).toBe(true);
    expect((await enregistrerFiche(TABLE, { id: 'ex-module2-1', est_exemple: false }, 'awa')).est_exemple).toBe(false);
  });

  it('in training mode flags the record and writes no journal entry', async () => {
    const fiche = await enregistrerFiche(TABLE, { nom_invite: 'Essai' }, 'awa', true);
    expect(fiche.est_formation).toBe(true);
    expect(await journal()).toHaveLength(0);
  });

  it('brings a deleted record back and drops its marker, except in training mode', async () => {
    await supprimerFiches(TABLE, ['a', 'b'], 'awa');
    await enregistrerFiche(TABLE, { id: 'a' }, 'awa', true);
    expect((await lireTombstones()).map((m) => m.id)).toEqual(['a', 'b']);
    const revenue = await enregistrerFiche(TABLE, { id: 'a' }, 'awa');
    expect(revenue.version_enregistrement).toBe(2); // the training write above stored version 1
    expect((await lireTombstones()).map((m) => m.id)).toEqual(['b']);
  });

  it('leaves a marker row that does not hold a list as it is', async () => {
    await base.meta.put({ cle: CLE_TOMBSTONES, valeur: 'abîmé' });
    await enregistrerFiche(TABLE, { id: 'a' }, 'awa');
    expect((await base.meta.get(CLE_TOMBSTONES))?.valeur).toBe('abîmé');
    await supprimerFiches(TABLE, ['a'], 'awa');
    expect((await lireTombstones()).map((m) => m.id)).toEqual(['a']);
  });
});

describe('supprimerFiches', () => {
  it('marks every id given, stored or not, and journals their number', async () => {
    await enregistrerFiche(TABLE, { id: 'present' }, 'awa');
    expect(await supprimerFiches(TABLE, ['present', 'absent'], 'bruno')).toBe(2);
    expect(await base.fiches(TABLE).count()).toBe(0);
    const marqueurs = await lireTombstones();
    expect(marqueurs.map(({ table, id, deleted_by }) => ({ table, id, deleted_by }))).toEqual([
      { table: TABLE, id: 'present', deleted_by: 'bruno' },
      { table: TABLE, id: 'absent', deleted_by: 'bruno' },
    ]);
    expect(marqueurs[0]!.deleted_at).toMatch(/Z$/);
    const derniere = (await journal()).at(-1)!;
    expect([derniere.utilisateur, derniere.action, derniere.cible, derniere.details]).toEqual([
      'bruno',
      'SUPPRESSION_GROUPEE',
      TABLE,
      'nb=2',
    ]);
  });

  it('does nothing for an empty list', async () => {
    expect(await supprimerFiches(TABLE, [], 'awa')).toBe(0);
    expect(await journal()).toHaveLength(0);
    expect(await base.meta.get(CLE_TOMBSTONES)).toBeUndefined();
  });

  it('keeps only the 2000 latest markers when deleting 2001 records one at a time', async () => {
    for (let i = 0; i < 2001; i++) await supprimerFiches(TABLE, [`f${i}`], 'awa');
    const marqueurs = await lireTombstones();
    expect(marqueurs).toHaveLength(2000);
    expect(marqueurs[0]!.id).toBe('f1');
    expect(marqueurs.at(-1)!.id).toBe('f2000');
    expect(await verifierJournal()).toEqual({ intact: true, total: 2001 });
  }, 60_000);
});

describe('a write that fails', () => {
  it.each([
    ['upsert reviving a deleted record', () => enregistrerFiche(TABLE, { id: 'a', nom_invite: 'Revenu' }, 'awa')],
    ['bulk delete', () => supprimerFiches(TABLE, ['b', 'c'], 'awa')],
  ])('leaves records, markers and journal unchanged (%s)', async (_cas, ecrire) => {
    await enregistrerFiche(TABLE, { id: 'a' }, 'awa');
    await supprimerFiches(TABLE, ['a'], 'awa');
    await enregistrerFiche(TABLE, { id: 'b', nom_invite: 'Ancien' }, 'awa');
    const avant = {
      fiches: await base.fiches(TABLE).toArray(),
      marqueurs: await lireTombstones(),
      journal: await journal(),
    };

    // The journal append is the last step of both writes: failing there must undo the rest.
    expect(await journalEnEchec(ecrire)).toMatchObject({ name: 'ConstraintError' });

    expect(await base.fiches(TABLE).toArray()).toEqual(avant.fiches);
    expect(await lireTombstones()).toEqual(avant.marqueurs);
    expect(await journal()).toEqual(avant.journal);
  });
});
