import { nettoyerPin } from '../../accounts/texteProgressionPin';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { serveurHttpDeTest, type Reponse, type ServeurDeTest } from '../../testing/serveurHttpDeTest';
import { lireSel, rejoindre, seConnecter } from '../collaborator/clientPartage';
import {
  CONTEXTE_DIRECT,
  MESSAGES_REJOINDRE as M,
  soumettreCode,
  soumettreConnexion,
  type ContexteConnexion,
  type RequetesRejoindre,
  type SaisieConnexion,
} from './saisieRejoindre';

let serveur: ServeurDeTest;
let requetes: RequetesRejoindre;
beforeAll(async () => {
  serveur = await serveurHttpDeTest();
  const c = { fetch, base: serveur.base };
  requetes = {
    rejoindre: (code, libelle) => rejoindre(c, code, libelle),
    lireSel: (identifiant) => lireSel(c, identifiant),
    seConnecter: (demande) => seConnecter(c, demande),
  };
});
afterAll(() => serveur.fermer());

/** Answers each route with its entry; a missing route answers 404. */
function routes(par: Record<string, Reponse>) {
  serveur.requetes.length = 0;
  serveur.repondre((r) => par[r.chemin.split('?')[0]!] ?? { statut: 404, corps: { ok: false } });
}
const chemins = () => serveur.requetes.map((r) => r.chemin.split('?')[0]);

describe('fields that keep digits only', () => {
  it.each([
    ['12ab34', '1234'],
    ['000042', '000042'],
    ['1234567', '123456'],
    [' 12 34 ', '1234'],
  ])('%s gives %s', (saisi, attendu) => expect(nettoyerPin(saisi)).toBe(attendu));
});

describe('the invitation code', () => {
  const valide = { ok: true, identifiant: 'awa', nom_complet: 'Awa Mbemba', sel_hex: 'ab'.repeat(16), a_mot_de_passe: true };
  it.each<[string, string, Reponse | null, object]>([
    ['five digits, refused before any request', '12345', null, { ok: false, message: M.codeInvalide }],
    [
      'an answer with its refusal',
      '004217',
      { statut: 410, corps: { ok: false, erreur: 'Cette invitation a déjà été utilisée.' } },
      { ok: false, message: 'Cette invitation a déjà été utilisée.' },
    ],
    ['an answer without salt', '004217', { corps: { ok: true, identifiant: 'awa' } }, { ok: false, message: M.codeRefuse }],
    ['an unreachable owner device', '004217', 'couper', { ok: false, message: M.codeReseau }],
    [
      'a valid code',
      ' 004217 ',
      { corps: valide },
      {
        ok: true,
        information: 'Invitation validée pour Awa Mbemba. Saisissez vos identifiants.',
        contexte: { identifiant: 'awa', codeValide: '004217', aMotDePasse: true, premierAcces: false },
      },
    ],
    [
      'a valid code at first access, without a full name',
      '004217',
      { corps: { ...valide, nom_complet: '', premier_acces: true } },
      {
        ok: true,
        information:
          'Invitation validée pour awa. Connectez-vous et personnalisez immédiatement votre mot de passe et votre PIN.',
      },
    ],
  ])('%s', async (_cas, code, reponse, attendu) => {
    routes(reponse ? { '/api/wifi/rejoindre': reponse } : {});
    expect(await soumettreCode(code, requetes, 'Ordinateur Mac')).toMatchObject(attendu);
    expect(chemins()).toEqual(reponse ? ['/api/wifi/rejoindre'] : []);
  });
});

describe('the sign-in', () => {
  const SEL = '5a'.repeat(16);
  const saisie: SaisieConnexion = {
    identifiant: 'Awa',
    motDePasse: 'initial1',
    pin: '111111',
    nouveauMotDePasse: 'perso12',
    confirmationMotDePasse: 'perso12',
    nouveauPin: '222222',
    confirmationPin: '222222',
  };
  const connu: ContexteConnexion = { ...CONTEXTE_DIRECT, identifiant: 'awa', sel: SEL, codeValide: '004217' };
  const premier: ContexteConnexion = { ...connu, premierAcces: true };
  const selOk: Reponse = { corps: { ok: true, sel_hex: SEL, a_mot_de_passe: true, premier_acces: false } };
  const accepte: Reponse = {
    corps: { ok: true, token: 'jeton', compte: { id: 'c1', identifiant: 'awa' }, structure: { nomOrganisme: 'X' } },
  };

  type Cas = [string, Partial<SaisieConnexion>, ContexteConnexion, Record<string, Reponse>, string | null, string[]];
  it.each<Cas>([
    ['an empty identifiant', { identifiant: '  ' }, connu, {}, M.identifiantVide, []],
    ['a short PIN', { pin: '12345' }, connu, {}, M.pinInvalide, []],
    [
      'an unknown account',
      {},
      CONTEXTE_DIRECT,
      { '/api/wifi/salt': { statut: 404, corps: { ok: false } } },
      M.compteIntrouvable,
      ['/api/wifi/salt'],
    ],
    [
      'a salt refusal with its text',
      {},
      CONTEXTE_DIRECT,
      { '/api/wifi/salt': { corps: { ok: false, erreur: 'Compte révoqué.' } } },
      'Compte révoqué.',
      ['/api/wifi/salt'],
    ],
    [
      'a first access found by the salt request',
      { nouveauPin: '' },
      CONTEXTE_DIRECT,
      { '/api/wifi/salt': { corps: { ok: true, sel_hex: SEL, a_mot_de_passe: true, premier_acces: true } } },
      M.premierAccesDetecte,
      ['/api/wifi/salt'],
    ],
    ['an empty password', { motDePasse: '' }, connu, {}, M.motDePasseVide, []],
    ['a new password too short', { nouveauMotDePasse: 'abc', confirmationMotDePasse: 'abc' }, premier, {}, M.nouveauMdpCourt, []],
    ['a new password not confirmed', { confirmationMotDePasse: 'autre12' }, premier, {}, M.confirmationMdp, []],
    [
      'a new password equal to the initial one',
      { nouveauMotDePasse: 'initial1', confirmationMotDePasse: 'initial1' },
      premier,
      {},
      M.mdpIdentique,
      [],
    ],
    ['a new PIN of five digits', { nouveauPin: '22222', confirmationPin: '22222' }, premier, {}, M.nouveauPinInvalide, []],
    ['a new PIN not confirmed', { confirmationPin: '333333' }, premier, {}, M.confirmationPin, []],
    ['a new PIN equal to the initial one', { nouveauPin: '111111', confirmationPin: '111111' }, premier, {}, M.pinIdentique, []],
    [
      'a refusal with its text',
      {},
      connu,
      { '/api/wifi/login': { statut: 401, corps: { ok: false, erreur: 'PIN incorrect.' } } },
      'PIN incorrect.',
      ['/api/wifi/login'],
    ],
    [
      'an answer without account',
      {},
      connu,
      { '/api/wifi/login': { corps: { ok: true, token: 'jeton' } } },
      M.connexionRefusee,
      ['/api/wifi/login'],
    ],
    ['an unreachable owner device', {}, CONTEXTE_DIRECT, { '/api/wifi/salt': 'couper' }, M.connexionReseau, ['/api/wifi/salt']],
    [
      'a malformed salt',
      {},
      CONTEXTE_DIRECT,
      { '/api/wifi/salt': { corps: { ok: true, sel_hex: 'zz' } } },
      M.connexionRefusee,
      ['/api/wifi/salt'],
    ],
    [
      'a direct sign-in',
      {},
      CONTEXTE_DIRECT,
      { '/api/wifi/salt': selOk, '/api/wifi/login': accepte },
      null,
      ['/api/wifi/salt', '/api/wifi/login'],
    ],
  ])('%s', async (_cas, modif, contexte, reponses, message, attendus) => {
    routes(reponses);
    const issue = await soumettreConnexion({ ...saisie, ...modif }, contexte, requetes, 'Ordinateur Mac');
    expect(issue.ok ? null : issue.message).toBe(message);
    expect(chemins()).toEqual(attendus);
  });

  it('sends the validated code and the personal secrets at first access, and hands the account over', async () => {
    routes({ '/api/wifi/login': accepte });
    const issue = await soumettreConnexion(saisie, premier, requetes, 'Ordinateur Mac');
    expect(issue).toMatchObject({
      ok: true,
      reponse: { token: 'jeton', compte: { id: 'c1' }, structure: { nomOrganisme: 'X' } },
    });
    const corps = serveur.requetes[0]!.corps!;
    expect(corps).toMatchObject({ identifiant: 'awa', code_invite: '004217', device_label: 'Ordinateur Mac' });
    expect(corps['nouveau_pin_hash_hex']).toMatch(/^[0-9a-f]{64}$/);
    expect(JSON.stringify(corps)).not.toMatch(/111111|222222|initial1|perso12/);
  });
});
