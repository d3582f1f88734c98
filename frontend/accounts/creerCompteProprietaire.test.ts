// @vitest-environment jsdom
import { pbkdf2Sync } from 'node:crypto';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { base } from '../store/base';
import { baseVide } from '../testing/baseVide';
import { lireComptes, tableComptes } from './tableComptes';
import { creerCompteProprietaire, MESSAGES_COMPTE_PROPRIETAIRE, type DemandeCompteProprietaire } from './creerCompteProprietaire';
import { CLE_SESSION_COMPTE } from './lireSessionCompte';

const DEFAUTS = { nom: 'Mon organisation', pays: 'CG', devise: 'FCFA', signataireNom: '' };

function demande(champs: Partial<DemandeCompteProprietaire> = {}): DemandeCompteProprietaire {
  return {
    identifiant: 'proprietaire',
    pin: '314159',
    structure: { nom: 'Famille Mabiala', signataireNom: 'Grâce Mabiala', pays: 'CG' },
    structureParDefaut: DEFAUTS,
    nomStructure: 'Famille Mabiala',
    ...champs,
  };
}

async function rienEcrit() {
  expect(await tableComptes().count()).toBe(0);
  expect(await base.parametres.get('structure')).toBeUndefined();
  expect(await base.journal.count()).toBe(0);
  expect(sessionStorage.getItem(CLE_SESSION_COMPTE)).toBeNull();
}

beforeEach(async () => {
  await baseVide();
  sessionStorage.clear();
});
afterEach(() => vi.unstubAllGlobals());

describe('owner account creation', () => {
  it('stores the account, the identity over its defaults, the journal entry, and opens the session', async () => {
    const resultat = await creerCompteProprietaire(demande({ identifiant: '  Admin ' }));
    if (!resultat.ok) throw new Error(resultat.message);
    const { compte } = resultat;

    expect(compte).toMatchObject({
      identifiant: 'Admin',
      nom_affiche: 'Admin',
      nom_complet: 'Grâce Mabiala',
      role: 'proprietaire',
      actif: true,
    });
    expect(compte.id).toMatch(/^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
    expect(compte.sel_hex).toMatch(/^[0-9a-f]{32}$/);
    expect(compte.pin_hash_hex).toBe(
      pbkdf2Sync('314159', Buffer.from(compte.sel_hex, 'hex'), 600000, 32, 'sha256').toString('hex'),
    );
    expect(compte).not.toHaveProperty('mot_de_passe_hash_hex');
    expect(Date.parse(compte.cree_le)).not.toBeNaN();
    expect(compte.cree_le).toMatch(/^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/);

    expect(await lireComptes()).toEqual([compte]);
    const structure = { ...DEFAUTS, nom: 'Famille Mabiala', signataireNom: 'Grâce Mabiala', pays: 'CG' };
    expect(resultat.structure).toEqual(structure);
    expect((await base.parametres.get('structure'))?.valeur).toEqual(structure);

    const journal = await base.journal.toArray();
    expect(journal).toHaveLength(1);
    expect(journal[0]).toMatchObject({
      utilisateur: 'Admin',
      action: 'INITIALISATION',
      cible: 'appareil_maitre',
      details: 'Famille Mabiala',
    });
    expect(sessionStorage.getItem(CLE_SESSION_COMPTE)).toBe(compte.id);
  });

  it.each([
    ['an empty signatory name', ''],
    ['a blank signatory name', '   '],
    ['no signatory name', undefined],
    ['a signatory name that is not text', 42],
  ])('falls back to the identifiant as full name with %s', async (_cas, signataireNom) => {
    const resultat = await creerCompteProprietaire(
      demande({ identifiant: 'MamanNgoma', structure: { nom: 'Comité', signataireNom } }),
    );
    expect(resultat.ok && resultat.compte.nom_complet).toBe('MamanNgoma');
  });

  it.each([
    ['', '314159', MESSAGES_COMPTE_PROPRIETAIRE.identifiantVide],
    ['   ', '314159', MESSAGES_COMPTE_PROPRIETAIRE.identifiantVide],
    ['proprietaire', '31415', MESSAGES_COMPTE_PROPRIETAIRE.pinInvalide],
    ['proprietaire', '3141592', MESSAGES_COMPTE_PROPRIETAIRE.pinInvalide],
    ['proprietaire', '31415a', MESSAGES_COMPTE_PROPRIETAIRE.pinInvalide],
    ['proprietaire', ' 314159', MESSAGES_COMPTE_PROPRIETAIRE.pinInvalide],
  ])('refuses identifiant %j with PIN %j and writes nothing', async (identifiant, pin, message) => {
    expect(await creerCompteProprietaire(demande({ identifiant, pin }))).toEqual({ ok: false, message });
    await rienEcrit();
  });

  it('refuses a second owner, even from two submits at once', async () => {
    const [premier, second] = await Promise.all([
      creerCompteProprietaire(demande()),
      creerCompteProprietaire(demande({ identifiant: 'autre' })),
    ]);
    expect([premier.ok, second.ok].sort()).toEqual([false, true]);
    const refus = premier.ok ? second : premier;
    expect(refus).toEqual({ ok: false, message: MESSAGES_COMPTE_PROPRIETAIRE.dejaCree });
    expect(await tableComptes().count()).toBe(1);
    expect(await base.journal.count()).toBe(1);
  });

  it.each(['comptes', 'parametres', 'journal'])(
    'writes nothing at all when storing into %s fails, and says so',
    async (store) => {
      const refuser = () => {
        throw new Error('QuotaExceededError');
      };
      base.table(store).hook('creating', refuser);
      try {
        const resultat = await creerCompteProprietaire(demande());
        expect(resultat).toEqual({ ok: false, message: MESSAGES_COMPTE_PROPRIETAIRE.enregistrementImpossible });
      } finally {
        base.table(store).hook('creating').unsubscribe(refuser);
      }
      await rienEcrit();
    },
  );

  it('says the PIN could not be secured when the random source fails, and writes nothing', async () => {
    vi.stubGlobal('crypto', {
      getRandomValues: () => {
        throw new Error('no entropy');
      },
    });
    expect(await creerCompteProprietaire(demande())).toEqual({
      ok: false,
      message: MESSAGES_COMPTE_PROPRIETAIRE.hachageImpossible,
    });
    vi.unstubAllGlobals();
    await rienEcrit();
  });
});
