import { pbkdf2Sync } from 'node:crypto';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { serveurHttpDeTest, type Reponse, type ServeurDeTest } from '../../testing/serveurHttpDeTest';
import { stockageMemoire } from '../../testing/stockageMemoire';
import type { RequeteMutation } from '../types';
import {
  deconnecter,
  envoyerMutation,
  ErreurReseau,
  lireInstantane,
  lireSel,
  MESSAGES_CLIENT,
  rejoindre,
  seConnecter,
  type ConnexionServeur,
} from './clientPartage';
import { CLE_JETON_COLLABORATEUR } from './jetonCollaborateur';

let serveur: ServeurDeTest;
let connexion: ConnexionServeur;
beforeAll(async () => {
  serveur = await serveurHttpDeTest();
  connexion = { fetch, base: serveur.base };
});
afterAll(() => serveur.fermer());

const hash = (secret: string, sel: string) => pbkdf2Sync(secret, Buffer.from(sel, 'hex'), 600000, 32, 'sha256').toString('hex');

const requete: RequeteMutation = {
  op_uuid: 'op-1',
  type: 'upsert',
  table: 'ceremonies_mariage',
  record: { id: 'r1', intitule: 'Dot' },
  base_version: 2,
  cree_le: '2026-01-01T00:00:00.000Z',
};

describe('reading the snapshot answer', () => {
  it.each<[string, Reponse, object]>([
    [
      '401 with its text',
      { statut: 401, corps: { ok: false, erreur: 'Session expirée.' } },
      { ok: false, revoque: true, erreur: 'Session expirée.' },
    ],
    [
      '403 without text',
      { statut: 403, corps: { ok: false } },
      { ok: false, revoque: true, erreur: MESSAGES_CLIENT.sessionExpiree },
    ],
    ['a lost network', 'couper', { ok: false, erreur: MESSAGES_CLIENT.reseauInaccessible }],
    ['a refusal of another kind', { statut: 500, corps: { ok: false, erreur: 'Panne' } }, { ok: false, erreur: 'Panne' }],
    ['a body that is not JSON', { statut: 502, corps: '<html>', type: 'text/html' }, { ok: false }],
    [
      'a success',
      { corps: { ok: true, revision: 4, compte: { id: 'c' }, tables: { ceremonies: [{ id: 'a' }] } } },
      { ok: true, revision: 4, compte: { id: 'c' }, tables: { ceremonies: [{ id: 'a' }] } },
    ],
  ])('%s', async (_cas, reponse, attendu) => {
    serveur.repondre(() => reponse);
    const lu = await lireInstantane(connexion, 'jeton-1');
    expect(lu).toMatchObject(attendu);
    expect(lu.revoque === true).toBe('revoque' in attendu);
    const derniere = serveur.requetes.at(-1)!;
    expect([derniere.methode, derniere.chemin, derniere.entetes.authorization]).toEqual([
      'GET',
      '/api/wifi/snapshot',
      'Bearer jeton-1',
    ]);
  });
});

describe('reading the mutation answer', () => {
  it.each<[string, Reponse, object]>([
    ['401', { statut: 401, corps: { ok: false } }, { ok: false, revoque: true, erreur: MESSAGES_CLIENT.sessionRevoquee }],
    ['403 with its text', { statut: 403, corps: { ok: false, erreur: 'Rôle Lecteur' } }, { ok: false, erreur: 'Rôle Lecteur' }],
    ['403 without text', { statut: 403, corps: {} }, { ok: false, erreur: MESSAGES_CLIENT.refusRole }],
    [
      '409',
      { statut: 409, corps: { ok: false, conflit: true, current: { id: 'r1', version_enregistrement: 4 }, revision: 9 } },
      {
        ok: false,
        conflit: true,
        current: { id: 'r1', version_enregistrement: 4 },
        revision: 9,
        erreur: MESSAGES_CLIENT.conflitVersion,
      },
    ],
    ['a lost network', 'couper', { ok: false, horsLigne: true, erreur: MESSAGES_CLIENT.horsLigne }],
    [
      '400 with its text',
      { statut: 400, corps: { ok: false, erreur: 'Enregistrement manquant.' } },
      { ok: false, erreur: 'Enregistrement manquant.' },
    ],
    [
      'a success',
      { corps: { ok: true, record: { id: 'r1', version_enregistrement: 3 }, revision: 5 } },
      { ok: true, record: { id: 'r1' }, revision: 5 },
    ],
    ['a repeat', { corps: { ok: true, idempotent: true, revision: 5 } }, { ok: true, idempotent: true }],
  ])('%s', async (_cas, reponse, attendu) => {
    serveur.repondre(() => reponse);
    expect(await envoyerMutation(connexion, 'jeton-1', requete, true)).toMatchObject(attendu);
    const derniere = serveur.requetes.at(-1)!;
    expect(derniere.corps).toEqual({ ...requete, force: true });
    expect(derniere.entetes.authorization).toBe('Bearer jeton-1');
  });
});

describe('join, salt and sign-in', () => {
  it('sends the trimmed code and the device, and hands a lost network to the caller', async () => {
    serveur.repondre(() => ({ corps: { ok: true, identifiant: 'awa', sel_hex: 'ab' } }));
    expect(await rejoindre(connexion, ' 004217 ', 'iPhone / iPad')).toMatchObject({ ok: true, identifiant: 'awa' });
    expect(serveur.requetes.at(-1)!.corps).toEqual({ code: '004217', device_label: 'iPhone / iPad' });
    serveur.repondre(() => 'couper');
    await expect(rejoindre(connexion, '004217', 'x')).rejects.toBeInstanceOf(ErreurReseau);
    await expect(lireSel(connexion, 'awa')).rejects.toBeInstanceOf(ErreurReseau);
  });

  it('asks the salt of the trimmed, lower-cased identifiant, encoded', async () => {
    serveur.repondre(() => ({ corps: { ok: true, sel_hex: 'ab' } }));
    await lireSel(connexion, ' Awa&Co ');
    expect(serveur.requetes.at(-1)!.chemin).toBe('/api/wifi/salt?identifiant=awa%26co');
  });

  it('sends only hashes, personalises at first access with a new salt, and stores the token at once', async () => {
    const sel = '5a'.repeat(16);
    const session = stockageMemoire();
    serveur.repondre(() => ({ corps: { ok: true, token: 'jeton-neuf', compte: { id: 'c1' } } }));
    await seConnecter(
      { ...connexion, stockageSession: session },
      {
        identifiant: ' AWA ',
        sel,
        pin: '111111',
        motDePasse: 'initial',
        codeInvite: '004217',
        premierAcces: true,
        nouveauPin: '222222',
        nouveauMotDePasse: 'personnel',
        libelleAppareil: 'Ordinateur Mac',
      },
    );
    const corps = serveur.requetes.at(-1)!.corps as Record<string, string>;
    const nouveauSel = corps['nouveau_sel_hex']!;
    expect(nouveauSel).toMatch(/^[0-9a-f]{32}$/);
    expect(nouveauSel).not.toBe(sel);
    expect(corps).toEqual({
      identifiant: 'awa',
      pin_hash_hex: hash('111111', sel),
      mot_de_passe_hash_hex: hash('initial', sel),
      code_invite: '004217',
      nouveau_sel_hex: nouveauSel,
      nouveau_pin_hash_hex: hash('222222', nouveauSel),
      nouveau_mdp_hash_hex: hash('personnel', nouveauSel),
      device_label: 'Ordinateur Mac',
    });
    expect(session.donnees.get(CLE_JETON_COLLABORATEUR)).toBe('jeton-neuf');
  });

  it('leaves the password and the new fields empty when there is nothing to send, and stores no token on a refusal', async () => {
    const sel = '0f'.repeat(16);
    const session = stockageMemoire();
    serveur.repondre(() => ({ statut: 401, corps: { ok: false, erreur: 'PIN incorrect.' } }));
    const reponse = await seConnecter(
      { ...connexion, stockageSession: session },
      {
        identifiant: 'awa',
        sel,
        pin: '111111',
        motDePasse: '',
        codeInvite: '',
        premierAcces: false,
        nouveauPin: '333333',
        nouveauMotDePasse: 'ignore',
        libelleAppareil: 'x',
      },
    );
    expect(reponse).toEqual({ ok: false, erreur: 'PIN incorrect.' });
    expect(serveur.requetes.at(-1)!.corps).toMatchObject({
      pin_hash_hex: hash('111111', sel),
      mot_de_passe_hash_hex: '',
      nouveau_sel_hex: '',
      nouveau_pin_hash_hex: '',
      nouveau_mdp_hash_hex: '',
    });
    expect(session.donnees.size).toBe(0);
  });
});

describe('sign-out', () => {
  it('removes the stored token before the request, and ignores a lost network', async () => {
    const session = stockageMemoire({ [CLE_JETON_COLLABORATEUR]: 'jeton-1' });
    let jetonPendantRequete: string | undefined = 'non lu';
    serveur.repondre(() => {
      jetonPendantRequete = session.donnees.get(CLE_JETON_COLLABORATEUR);
      return 'couper';
    });
    await deconnecter({ ...connexion, stockageSession: session }, 'jeton-1');
    expect(jetonPendantRequete).toBeUndefined();
    expect(serveur.requetes.at(-1)).toMatchObject({ methode: 'POST', chemin: '/api/wifi/logout' });
  });
});
