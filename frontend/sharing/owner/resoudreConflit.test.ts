import { beforeEach, describe, expect, it } from 'vitest';
import { base } from '../../store/base';
import { CLE_COMPTES, compterFiches } from '../../store/compterFiches';
import { enregistrerFiche } from '../../store/enregistrerFiche';
import { lireFiches } from '../../store/lireFiches';
import { baseVide } from '../../testing/baseVide';
import type { Conflit } from '../types';
import { resoudreConflit } from './resoudreConflit';

beforeEach(async () => {
  await baseVide();
  // Establishes the maintained counts, which each write then adjusts.
  await compterFiches(['invites_tables']);
});

/** The maintained count of the store, as the write left it (not recounted). */
const totalMaintenu = async () =>
  ((await base.meta.get(CLE_COMPTES))?.valeur as Record<string, { total?: number }>)['invites_tables']?.total;

const conflit = (local: Record<string, unknown>, distant: Record<string, unknown>): Conflit => ({
  id: 'g1-0123456789',
  table: 'invites_tables',
  local: { id: 'g1-0123456789', ...local },
  distant: { id: 'g1-0123456789', ...distant },
  source: 'paquet',
});

describe('resoudreConflit', () => {
  const cas: ['local' | 'distant', number, number, string, string, string][] = [
    ['local', 4, 6, 'Awa', 'CONFLIT_RESOLU_LOCAL', 'version locale conservée'],
    ['distant', 4, 6, 'Awa N.', 'CONFLIT_RESOLU_DISTANT', 'version distante appliquée'],
    ['distant', 6, 4, 'Awa N.', 'CONFLIT_RESOLU_DISTANT', 'version distante appliquée'],
  ];
  it.each(cas)(
    'keeping %s (v%i against v%i) writes version 7 over the stored record',
    async (choix, vLocal, vDistant, nom, action, issue) => {
      const stockee = await enregistrerFiche(
        'invites_tables',
        { id: 'g1-0123456789', nom_invite: 'Awa', table_numero: 'T1' },
        'awa',
      );
      // The records kept in memory must see the direct write.
      await lireFiches('invites_tables', false);
      const c = conflit(
        { nom_invite: 'Awa', version_enregistrement: vLocal, op_uuid: stockee.op_uuid },
        { nom_invite: 'Awa N.', version_enregistrement: vDistant, op_uuid: 'op-distant' },
      );

      expect(await resoudreConflit(c, choix, 'awa')).toBe(`Conflit résolu sur g1-0123456 (${issue}).`);
      const [ecrite] = await lireFiches('invites_tables', false);
      expect([ecrite?.nom_invite, ecrite?.version_enregistrement]).toEqual([nom, 7]);
      // The chosen version replaces the record whole: fields only the stored copy had are gone.
      expect(ecrite?.table_numero).toBeUndefined();
      expect([stockee.op_uuid, 'op-distant']).not.toContain(ecrite?.op_uuid);
      const derniere = await base.journal.orderBy('horodatage').last();
      expect([derniere?.utilisateur, derniere?.action, derniere?.cible, derniere?.details]).toEqual([
        'awa',
        action,
        'invites_tables:g1-0123456789',
        'version=7',
      ]);
      expect(await totalMaintenu()).toBe(1);
    },
  );

  it('counts a record that was not stored yet', async () => {
    await resoudreConflit(conflit({ version_enregistrement: 1 }, {}), 'local', '');
    expect(await totalMaintenu()).toBe(1);
    expect((await base.journal.toArray())[0]?.utilisateur).toBe('proprietaire');
  });
});
