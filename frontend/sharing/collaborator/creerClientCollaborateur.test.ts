import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { serveurHttpDeTest, type RequeteRecue, type Reponse, type ServeurDeTest } from '../../testing/serveurHttpDeTest';
import { stockageMemoire } from '../../testing/stockageMemoire';
import type { Conflit, RequeteMutation } from '../types';
import { creerClientCollaborateur, MESSAGES_COLLABORATEUR } from './creerClientCollaborateur';
import { CLE_FILE_HORS_LIGNE, lireFile } from './fileHorsLigne';
import { CLE_JETON_COLLABORATEUR } from './jetonCollaborateur';

let serveur: ServeurDeTest;
beforeAll(async () => {
  serveur = await serveurHttpDeTest();
});
afterAll(() => serveur.fermer());

const compte = { id: 'c1', identifiant: 'awa', nom_complet: 'Awa', role: 'gestionnaire' };
const instantane = (ceremonies: object[]) => ({
  ok: true,
  revision: 1,
  compte,
  structure: { nomOrganisme: 'Famille Awa' },
  tables: { ceremonies_mariage: ceremonies },
});

function requete(op: string, id: string, extra: Partial<RequeteMutation> = {}): RequeteMutation {
  return {
    op_uuid: op,
    type: 'upsert',
    table: 'ceremonies_mariage',
    record: { id, op_uuid: op, intitule: op },
    cree_le: 'x',
    ...extra,
  };
}

/** A client signed in as `awa`, with `file` already queued, and what it reports. */
async function clientConnecte(file: RequeteMutation[] = []) {
  const local = stockageMemoire({ [CLE_FILE_HORS_LIGNE]: JSON.stringify(file) });
  const session = stockageMemoire({ [CLE_JETON_COLLABORATEUR]: 'jeton-1' });
  const conflits: Conflit[] = [];
  const fins: string[] = [];
  const client = creerClientCollaborateur(
    { surConflits: (c) => conflits.push(...c), surFinSession: (m) => fins.push(m) },
    { fetch, base: serveur.base, stockageLocal: local, stockageSession: session },
  );
  serveur.repondre(() => ({ corps: instantane([{ id: 'srv' }]) }));
  expect(await client.demarrer()).toEqual({ connecte: true, message: '' });
  const file_ = () => lireFile(local).map((r) => r.op_uuid);
  serveur.requetes.length = 0;
  return { client, local, session, conflits, fins, file: file_ };
}

/** Answers mutations by op_uuid, snapshots with the server's one record. */
function selonOperation(parOp: Record<string, Reponse>) {
  return (r: RequeteRecue): Reponse => {
    if (r.chemin === '/api/wifi/snapshot') return { corps: instantane([{ id: 'srv' }]) };
    const op = String(r.corps?.['op_uuid']);
    return parOp[op] ?? { corps: { ok: true, record: r.corps?.['record'], revision: 2 } };
  };
}

describe('the collaborator start', () => {
  it('goes on with a stored token the server accepts, with the queue laid over the tables', async () => {
    const { client } = await clientConnecte([requete('op-a', 'hors-ligne')]);
    const etat = client.etat();
    expect(etat.compte).toMatchObject({ identifiant: 'awa' });
    expect(etat.structure?.nomOrganisme).toBe('Famille Awa');
    expect(etat.tables['ceremonies_mariage']!.map((f) => f['id'])).toEqual(['hors-ligne', 'srv']);
    expect(etat.tables['invites_tables']).toEqual([]);
    expect(etat.enAttente).toBe(1);
  });

  it('forgets a token the server refuses and passes its text on', async () => {
    const session = stockageMemoire({ [CLE_JETON_COLLABORATEUR]: 'vieux' });
    const client = creerClientCollaborateur(
      {},
      { fetch, base: serveur.base, stockageLocal: stockageMemoire(), stockageSession: session },
    );
    serveur.repondre(() => ({ statut: 401, corps: { ok: false, erreur: 'Session expirée.' } }));
    expect(await client.demarrer()).toEqual({ connecte: false, message: 'Session expirée.' });
    expect(session.donnees.size).toBe(0);
  });
});

describe('the snapshot refresh', () => {
  it('leaves the shared tables alone while the revision and the queue stay the same', async () => {
    const { client } = await clientConnecte();
    const avant = client.etat().tables;
    serveur.repondre(() => ({ corps: instantane([{ id: 'srv' }, { id: 'autre' }]) }));
    await client.rafraichirInstantane();
    expect(client.etat().tables).toBe(avant);
    serveur.repondre(() => ({ corps: { ...instantane([{ id: 'srv' }, { id: 'nouveau' }]), revision: 2 } }));
    await client.rafraichirInstantane();
    expect(client.etat().tables['ceremonies_mariage']!.map((f) => f['id'])).toEqual(['srv', 'nouveau']);
  });
});

describe('the queue flush', () => {
  it('stops at a lost network: that request and the ones after it stay, in order', async () => {
    const { client, file } = await clientConnecte([requete('op-1', 'a'), requete('op-2', 'b'), requete('op-3', 'c')]);
    serveur.repondre(selonOperation({ 'op-2': 'couper' }));
    await client.viderFile();
    expect(file()).toEqual(['op-2', 'op-3']);
    expect(client.etat().enLigne).toBe(false);
    // No snapshot after a lost network.
    expect(serveur.requetes.map((r) => r.chemin)).toEqual(['/api/wifi/mutate', '/api/wifi/mutate']);
  });

  it('drops a refusal silently and turns a 409 into a conflict, then refreshes', async () => {
    const current = { id: 'b', version_enregistrement: 4, intitule: 'serveur' };
    const { client, file, conflits, fins } = await clientConnecte([
      requete('op-1', 'a'),
      requete('op-2', 'b'),
      requete('op-3', 'c'),
    ]);
    serveur.repondre(
      selonOperation({
        'op-1': { statut: 403, corps: { ok: false, erreur: 'Rôle Lecteur : accès strictement en lecture seule.' } },
        'op-2': { statut: 409, corps: { ok: false, conflit: true, current, revision: 3 } },
      }),
    );
    await client.viderFile();
    expect(file()).toEqual([]);
    expect(fins).toEqual([]);
    expect(conflits).toEqual([
      { id: 'b', table: 'ceremonies_mariage', local: requete('op-2', 'b').record, distant: current, source: 'wifi' },
    ]);
    expect(serveur.requetes.at(-1)!.chemin).toBe('/api/wifi/snapshot');
    expect(client.etat().tables['ceremonies_mariage']!.map((f) => f['id'])).toEqual(['srv']);
  });

  it('ends the session on a revocation and leaves the stored queue whole', async () => {
    const { client, file, fins, session } = await clientConnecte([requete('op-1', 'a'), requete('op-2', 'b')]);
    serveur.repondre(selonOperation({ 'op-2': { statut: 401, corps: { ok: false } } }));
    await client.viderFile();
    expect(file()).toEqual(['op-1', 'op-2']);
    expect(fins).toEqual([MESSAGES_COLLABORATEUR.sessionTermineeFile]);
    expect(session.donnees.size).toBe(0);
    expect(client.etat()).toMatchObject({ jeton: '', compte: null, tables: {} });
  });

  it('stops at a sign-out made while it runs, keeping what is left and the sign-out message', async () => {
    const { client, file, fins } = await clientConnecte([requete('op-1', 'a'), requete('op-2', 'b')]);
    let sortie: Promise<void> | undefined;
    serveur.repondre((r) => {
      if (r.corps?.['op_uuid'] === 'op-1') sortie ??= client.deconnecter("Vous avez été déconnecté de l'équipe.");
      if (r.chemin === '/api/wifi/mutate' && r.corps?.['op_uuid'] !== 'op-1') return { statut: 401, corps: { ok: false } };
      return { corps: { ok: true } };
    });
    await client.viderFile();
    await sortie;
    expect(file()).toEqual(['op-2']);
    expect(fins).toEqual(["Vous avez été déconnecté de l'équipe."]);
  });

  it('keeps a write queued while the flush was waiting for the server', async () => {
    const { client, file } = await clientConnecte([requete('op-1', 'a')]);
    let ecritureLancee: Promise<unknown> | undefined;
    serveur.repondre((r) => {
      if (r.corps?.['op_uuid'] === 'op-1' && !ecritureLancee)
        // While op-1 is on its way, the user saves a record and the network drops for that one.
        ecritureLancee = client.ecritureDistante({
          type: 'upsert',
          table: 'ceremonies_mariage',
          record: { id: 'n', op_uuid: 'op-n' },
        });
      if (r.corps?.['op_uuid'] === 'op-n') return 'couper';
      return selonOperation({})(r);
    });
    await client.viderFile();
    await ecritureLancee;
    expect(file()).toEqual(['op-n']);
  });
});

describe('the remote write', () => {
  it('queues an offline write, shows it first in its table, and replaces a repeat of the same op_uuid', async () => {
    const { client, file } = await clientConnecte();
    serveur.repondre(() => 'couper');
    const fiche = { id: 'neuf', op_uuid: 'op-n', intitule: 'Dot' };
    expect(await client.ecritureDistante({ type: 'upsert', table: 'ceremonies_mariage', record: fiche })).toEqual({
      ok: true,
      horsLigne: true,
      record: fiche,
      message: MESSAGES_COLLABORATEUR.brouillon,
    });
    await client.ecritureDistante({ type: 'upsert', table: 'ceremonies_mariage', record: { ...fiche, intitule: 'Dot 2' } });
    expect(file()).toEqual(['op-n']);
    expect(client.etat().tables['ceremonies_mariage']!.map((f) => [f['id'], f['intitule']])).toEqual([
      ['neuf', 'Dot 2'],
      ['srv', undefined],
    ]);
    expect(client.etat()).toMatchObject({ enLigne: false, enAttente: 1 });
  });

  it.each<[string, Reponse, object, number]>([
    [
      'accepted',
      { corps: { ok: true, record: { id: 'r', version_enregistrement: 2 } } },
      { ok: true, record: { id: 'r', version_enregistrement: 2 } },
      0,
    ],
    [
      'a conflict',
      { statut: 409, corps: { ok: false, conflit: true, current: { id: 'r', version_enregistrement: 5 } } },
      { ok: false, conflit: true, message: MESSAGES_COLLABORATEUR.conflit },
      1,
    ],
    ['refused with a text', { statut: 403, corps: { ok: false, erreur: 'Refus rôle' } }, { ok: false, message: 'Refus rôle' }, 0],
    ['refused without text', { statut: 500, corps: { ok: false } }, { ok: false, message: MESSAGES_COLLABORATEUR.refus }, 0],
  ])('maps %s', async (_cas, reponse, attendu, nbConflits) => {
    const { client, conflits } = await clientConnecte();
    serveur.repondre((r) => (r.chemin === '/api/wifi/mutate' ? reponse : { corps: instantane([]) }));
    expect(
      await client.ecritureDistante({ type: 'upsert', table: 'ceremonies_mariage', record: { id: 'r' }, base_version: 1 }),
    ).toMatchObject(attendu);
    expect(conflits).toHaveLength(nbConflits);
    const envoye = serveur.requetes.find((r) => r.chemin === '/api/wifi/mutate')!.corps!;
    expect(envoye).toMatchObject({ type: 'upsert', table: 'ceremonies_mariage', base_version: 1, force: false });
    expect(envoye['op_uuid']).toMatch(/^[0-9a-f-]{36}$/);
  });

  it('ends the session on a revocation, and refuses without a session', async () => {
    const { client, fins } = await clientConnecte();
    serveur.repondre(() => ({ statut: 401, corps: { ok: false, erreur: 'Compte révoqué.' } }));
    expect(await client.ecritureDistante({ type: 'delete', table: 'ceremonies_mariage', id: 'srv' })).toEqual({
      ok: false,
      message: 'Compte révoqué.',
    });
    expect(fins).toEqual(['Compte révoqué.']);
    expect(await client.ecritureDistante({ type: 'delete', table: 'ceremonies_mariage', id: 'srv' })).toEqual({
      ok: false,
      message: MESSAGES_COLLABORATEUR.sessionInactive,
    });
  });
});

describe('a Wi-Fi conflict settled on this device', () => {
  const conflit: Conflit = {
    id: 'b',
    table: 'ceremonies_mariage',
    local: { id: 'b', version_enregistrement: 3, intitule: 'moi' },
    distant: { id: 'b', version_enregistrement: 6, intitule: 'serveur' },
    source: 'wifi',
  };

  it('sends the local version with force, based on the server version, and drops the queued edits of that record', async () => {
    const { client, file } = await clientConnecte([
      requete('op-1', 'b'),
      requete('op-2', 'c'),
      requete('op-3', 'b', { table: 'invites_tables' }),
    ]);
    serveur.repondre(selonOperation({}));
    await client.resoudreConflit(conflit, 'local');
    expect(file()).toEqual(['op-2', 'op-3']);
    expect(serveur.requetes[0]!.corps).toMatchObject({ type: 'upsert', record: conflit.local, base_version: 6, force: true });
    expect(serveur.requetes.at(-1)!.chemin).toBe('/api/wifi/snapshot');
  });

  it('keeps the local choice in the queue when the network is lost, and sends nothing for the remote one', async () => {
    const { client, file } = await clientConnecte([requete('op-1', 'b')]);
    serveur.repondre(() => 'couper');
    await client.resoudreConflit(conflit, 'local');
    expect(file()).toHaveLength(1);
    expect(file()[0]).not.toBe('op-1');
    serveur.requetes.length = 0;
    serveur.repondre(selonOperation({}));
    await client.resoudreConflit(conflit, 'distant');
    expect(file()).toEqual([]);
    expect(serveur.requetes.map((r) => r.chemin)).toEqual(['/api/wifi/snapshot']);
  });
});

describe('sign-out', () => {
  it('clears the session but keeps the queue for the next one', async () => {
    const { client, file, fins, session } = await clientConnecte([requete('op-1', 'a')]);
    serveur.repondre(() => ({ corps: { ok: true } }));
    await client.deconnecter("Vous avez été déconnecté de l'équipe.");
    expect(serveur.requetes.at(-1)).toMatchObject({ chemin: '/api/wifi/logout', entetes: { authorization: 'Bearer jeton-1' } });
    expect(session.donnees.size).toBe(0);
    expect(file()).toEqual(['op-1']);
    expect(fins).toEqual(["Vous avez été déconnecté de l'équipe."]);
    expect(client.etat()).toMatchObject({ jeton: '', compte: null });
  });
});

describe('the queue of each account on a shared phone', () => {
  const autre = { id: 'c2', identifiant: 'binta', nom_complet: 'Binta', role: 'operateur' };

  it("sends only the signed-in account's entries, keeps another's for its own next sign-in", async () => {
    const { client, local, file } = await clientConnecte([
      requete('op-binta', 'b', { compte_id: 'c2' } as Partial<RequeteMutation>),
      requete('op-ancienne', 'x'),
      requete('op-awa', 'a', { compte_id: 'c1' } as Partial<RequeteMutation>),
    ]);
    // Binta's change is neither counted nor shown as Awa's.
    expect(client.etat()).toMatchObject({ enAttente: 2, autresEnAttente: 1 });
    expect(client.etat().tables['ceremonies_mariage']!.map((f) => f['id'])).not.toContain('b');

    serveur.repondre(selonOperation({}));
    await client.synchroniser();
    const envoyees = serveur.requetes.filter((r) => r.chemin === '/api/wifi/mutate').map((r) => r.corps!);
    expect(envoyees.map((c) => c['op_uuid'])).toEqual(['op-ancienne', 'op-awa']);
    expect(envoyees.every((c) => !('compte_id' in c))).toBe(true);
    expect(file()).toEqual(['op-binta']);

    // An offline write is kept under the account that made it.
    serveur.repondre(() => 'couper');
    await client.ecritureDistante({ type: 'upsert', table: 'ceremonies_mariage', record: { id: 'n', op_uuid: 'op-n' } });
    expect(JSON.parse(local.getItem(CLE_FILE_HORS_LIGNE)!).map((e: { compte_id?: string }) => e.compte_id)).toEqual(['c2', 'c1']);

    // Binta signs in on the same page: only her change leaves, Awa's waits.
    serveur.repondre(() => ({ corps: { ok: true } }));
    await client.deconnecter('Au revoir.');
    serveur.requetes.length = 0;
    serveur.repondre((r) =>
      r.chemin === '/api/wifi/snapshot' ? { corps: { ...instantane([{ id: 'srv' }]), compte: autre } } : selonOperation({})(r),
    );
    await client.surConnecte({ token: 'jeton-2', compte: autre as never });
    expect(client.etat()).toMatchObject({ enAttente: 1, autresEnAttente: 1 });
    await client.synchroniser();
    const deBinta = serveur.requetes.filter((r) => r.chemin === '/api/wifi/mutate');
    expect(deBinta.map((r) => [r.corps!['op_uuid'], r.entetes['authorization']])).toEqual([['op-binta', 'Bearer jeton-2']]);
    expect(file()).toEqual(['op-n']);
    expect(client.etat()).toMatchObject({ enAttente: 0, autresEnAttente: 1 });
  });
});
