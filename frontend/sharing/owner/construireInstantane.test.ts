import { beforeEach, describe, expect, it } from 'vitest';
import { tableComptes } from '../../accounts/tableComptes';
import { CLE_INVITATIONS, type Invitation } from '../../accounts/invitations/Invitation';
import { STRUCTURE_DEFAUT } from '../../documents/identity/Structure';
import { APPLICATION } from '../../model/application';
import { CATALOGUE } from '../../model/catalogue/catalogue';
import { base } from '../../store/base';
import { enregistrerFiche, supprimerFiches } from '../../store/enregistrerFiche';
import { baseVide } from '../../testing/baseVide';
import type { Instantane } from '../types';
import { construireInstantane } from './construireInstantane';

const invitation = (code: string, expire_le: string, expire_le_ms?: number) =>
  ({ code, expire_le, ...(expire_le_ms === undefined ? {} : { expire_le_ms }) }) as Invitation;

const enMemoire = {
  invitations: [invitation('111111', '2026-12-01T10:00:00.000Z')],
  structure: { ...STRUCTURE_DEFAUT, nomOrganisme: 'En mémoire' },
};

beforeEach(baseVide);

describe('construireInstantane', () => {
  it('carries the records outside training, every account whole, the markers and the product', async () => {
    await enregistrerFiche('invites_tables', { id: 'g1', nom_invite: 'Awa' }, 'awa');
    await enregistrerFiche('invites_tables', { id: 'g2' }, 'awa', true);
    await supprimerFiches('budget_mariage', ['b1'], 'awa');
    const compte = { id: 'c1', identifiant: 'awa', sel_hex: 'ab', pin_hash_hex: 'cd', cree_le: '2026-01-01T00:00:00.000Z' };
    await tableComptes().put(compte as never);

    const texte = await construireInstantane(enMemoire);
    const instantane = JSON.parse(texte) as Instantane;
    expect(texte).not.toContain('\n');
    expect(Object.keys(instantane.tables)).toEqual(CATALOGUE.map((d) => d.table));
    expect(instantane.tables['invites_tables']!.map((f) => [f.id, f.nom_invite])).toEqual([['g1', 'Awa']]);
    expect(instantane.comptes).toEqual([compte]);
    expect(instantane.tombstones.map((m) => `${m.table}:${m.id}`)).toEqual(['budget_mariage:b1']);
    expect([instantane.app_nom, instantane.app_version, instantane.identifiant_paquet]).toEqual([
      APPLICATION.titre,
      APPLICATION.version,
      'com.vontar.orvanel',
    ]);
  });

  it('takes the invitations and identity from memory when none is stored', async () => {
    const instantane = JSON.parse(await construireInstantane(enMemoire)) as Instantane;
    expect(instantane.structure.nomOrganisme).toBe('En mémoire');
    expect(instantane.invitations).toEqual([
      { ...enMemoire.invitations[0], expire_le_ms: Date.parse('2026-12-01T10:00:00.000Z') },
    ]);
  });

  it('prefers the stored list and identity, keeps a given expiry and reads an unreadable one as past', async () => {
    await base.meta.put({
      cle: CLE_INVITATIONS,
      valeur: [invitation('222222', '2026-12-01T10:00:00.000Z', 42), invitation('333333', 'jamais')],
    });
    await base.parametres.put({ cle: 'structure', valeur: { nomOrganisme: 'Stockée' } });
    const instantane = JSON.parse(await construireInstantane(enMemoire)) as Instantane;
    expect(instantane.invitations.map((i) => [i.code, i.expire_le_ms])).toEqual([
      ['222222', 42],
      // 0 would read as "never expires" on the server: an unreadable expiry is sent as long past.
      ['333333', 1],
    ]);
    expect(instantane.structure).toEqual({ ...STRUCTURE_DEFAUT, niveaux: [], nomOrganisme: 'Stockée' });
  });

  it('leaves out unreadable stored invitations and says how many, instead of failing', async () => {
    const bonne = invitation('444444', '2026-12-01T10:00:00.000Z', 42);
    await base.meta.put({
      cle: CLE_INVITATIONS,
      valeur: [null, 7, 'texte', [bonne], { code: 12 }, { ...bonne, code: '555555', expire_le_ms: 10n }, bonne],
    });
    const ignorees: number[] = [];
    const instantane = JSON.parse(
      await construireInstantane({ ...enMemoire, surInvitationsIgnorees: (n) => ignorees.push(n) }),
    ) as Instantane;
    expect(instantane.invitations).toEqual([bonne]);
    expect(ignorees).toEqual([6]);

    // A sound list is not reported.
    await base.meta.put({ cle: CLE_INVITATIONS, valeur: [bonne] });
    await construireInstantane({ ...enMemoire, surInvitationsIgnorees: (n) => ignorees.push(n) });
    expect(ignorees).toEqual([6]);
  });
});
