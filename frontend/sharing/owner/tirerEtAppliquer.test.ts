import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { Compte } from '../../accounts/Compte';
import { tableComptes } from '../../accounts/tableComptes';
import { CLE_INVITATIONS } from '../../accounts/invitations/Invitation';
import { STRUCTURE_DEFAUT } from '../../documents/identity/Structure';
import type { Portee } from '../../host/porteeGlobale';
import { base } from '../../store/base';
import { enregistrerFiche } from '../../store/enregistrerFiche';
import { lireFiches } from '../../store/lireFiches';
import { baseVide } from '../../testing/baseVide';
import type { Instantane } from '../types';
import { boiteReception } from './boiteReception';
import { lireRefusWifi, texteRefus, type RefusWifi } from './refusWifi';
import { creerCyclePartage, INTERVALLE_PUBLICATION_MS, type RappelsPartage } from './tirerEtAppliquer';

/**
 * The desktop bridge as the host answers it: each pull hands over the next prepared batch (then
 * empty ones), each publication is kept.
 */
function hote(...tirages: Record<string, unknown>[]) {
  const publies: Instantane[] = [];
  let tirages_faits = 0;
  const portee: Portee = {
    __VONTAR_PONT__: {
      invoke: async (commande: string, args: { snapshotJson?: string }) => {
        if (commande === 'tirer_mutations_wifi') {
          tirages_faits++;
          return JSON.stringify({
            mutations: [],
            comptes_maj: null,
            invitations_maj: null,
            sessions: [],
            revision: 3,
            ...tirages.shift(),
          });
        }
        if (commande === 'maj_snapshot_wifi') {
          publies.push(JSON.parse(args.snapshotJson!) as Instantane);
          return '{"ok":true,"revision":4}';
        }
        throw new Error(`commande inattendue ${commande}`);
      },
    },
  };
  return { portee, publies, tirages: () => tirages_faits };
}

const upsert = (op: string, id: string, valeurs: Record<string, unknown> = {}, utilisateur = 'koffi') => ({
  op_uuid: op,
  type: 'upsert',
  table: 'invites_tables',
  record: { id, op_uuid: op, version_enregistrement: 9, nom_invite: `Invité ${id}`, ...valeurs },
  utilisateur,
});
const suppression = (op: string, id: string) => ({ op_uuid: op, type: 'delete', table: 'invites_tables', id, utilisateur: '' });

function rappels(): RappelsPartage & { appels: unknown[][] } {
  const appels: unknown[][] = [];
  return {
    appels,
    memoire: () => ({ invitations: [], structure: STRUCTURE_DEFAUT }),
    surComptes: (c) => appels.push(['comptes', c.map((x) => x.identifiant)]),
    surInvitations: (i) => appels.push(['invitations', i.length]),
    surServeur: (s, r) => appels.push(['serveur', s.length, r]),
    surChangements: (n) => appels.push(['changements', n]),
  };
}

const journal = async () =>
  (await base.journal.orderBy('horodatage').toArray()).map((e) => `${e.utilisateur} ${e.action} ${e.cible}`);

beforeEach(baseVide);

describe('tirerEtAppliquer', () => {
  it('writes pulled changes in order through the store, drops what cannot apply, then publishes the result', async () => {
    const { portee, publies } = hote({
      mutations: [
        upsert('o1', 'g1'),
        upsert('o2', 'g2', {}, ''),
        { op_uuid: 'o3', type: 'upsert', table: 'comptes', record: { id: 'x' }, utilisateur: 'koffi' },
        { op_uuid: 'o4', type: 'upsert', table: 'invites_tables', utilisateur: 'koffi' },
        { op_uuid: 'o5', type: 'delete', table: 'invites_tables', utilisateur: 'koffi' },
        suppression('o6', 'g1'),
      ],
      sessions: [{ token: 't' }],
      revision: 12,
    });
    const r = rappels();
    await creerCyclePartage({ portee }).tirerEtAppliquer(r);

    expect(await journal()).toEqual([
      'koffi CREATION invites_tables:g1',
      'collab_wifi CREATION invites_tables:g2',
      'collab_wifi SUPPRESSION_GROUPEE invites_tables',
    ]);
    const [g2] = await lireFiches('invites_tables', false);
    expect([g2?.id, g2?.version_enregistrement, g2?.op_uuid]).toEqual(['g2', 1, 'o2']);
    expect(await base.table('comptes').count()).toBe(0);
    expect(await boiteReception.lire()).toEqual([]);
    expect(r.appels).toEqual([
      ['serveur', 1, 12],
      ['changements', 3],
    ]);
    expect(publies).toHaveLength(1);
    expect(publies[0]!.tables['invites_tables']!.map((f) => f.id)).toEqual(['g2']);
  });

  it('keeps a malformed record out of the store, lists it as refused, and clears the sample and training flags', async () => {
    await enregistrerFiche('invites_tables', { id: 'reel', nom_invite: 'Famille Loemba' }, 'awa');
    const { portee } = hote({
      mutations: [
        upsert('o1', 'g-objet', { nom_invite: { toString: 0 } }),
        upsert('o2', 'reel', { est_exemple: true, est_formation: true }),
        upsert('o3', 'g-liste', { quantite: [1, 2] }),
        upsert('o4', 'g-ok', { note: { cache: 1 } }),
      ],
    });
    const refusRecus: RefusWifi[] = [];
    const r = { ...rappels(), surRefus: (refus: RefusWifi[]) => refusRecus.push(...refus) };
    await creerCyclePartage({ portee }).tirerEtAppliquer(r);

    const fiches = await lireFiches('invites_tables', false);
    expect(fiches.map((f) => f.id).sort()).toEqual(['g-ok', 'reel']);
    const reel = fiches.find((f) => f.id === 'reel')!;
    expect([reel.est_exemple, reel.est_formation, reel.version_enregistrement]).toEqual([false, false, 2]);
    expect(fiches.find((f) => f.id === 'g-ok')).not.toHaveProperty('note');
    expect(await boiteReception.lire()).toEqual([]);

    const stockes = await lireRefusWifi();
    expect(stockes).toEqual(refusRecus);
    expect(stockes.map((x) => [x.op_uuid, x.id, x.utilisateur])).toEqual([
      ['o1', 'g-objet', 'koffi'],
      ['o3', 'g-liste', 'koffi'],
    ]);
    expect(stockes[0]!.raisons.join(' ')).toContain('nom_invite');
    expect(texteRefus(stockes[1]!)).toMatch(
      /^Modification de koffi refusée \(Invités, confirmations et tables · fiche g-liste\) : .*quantite/,
    );
    expect(r.appels).toContainEqual(['changements', 2]);
  });

  it('keeps a batch whose write fails in the inbox and applies it before the next batch', async () => {
    await enregistrerFiche('budget_mariage', { id: 'b0' }, 'awa');
    const { portee } = hote({ mutations: [upsert('o1', 'g1'), upsert('o2', 'g2')] }, { mutations: [upsert('o3', 'g3')] });
    const cycle = creerCyclePartage({ portee });

    // Every journal entry id repeats a stored one: each write aborts with IndexedDB's ConstraintError.
    const prise = (await base.journal.toCollection().first())!.id as ReturnType<Crypto['randomUUID']>;
    const espion = vi.spyOn(globalThis.crypto, 'randomUUID').mockReturnValue(prise);
    try {
      await cycle.tirerEtAppliquer(rappels());
    } finally {
      espion.mockRestore();
    }
    expect((await boiteReception.lire()).map((l) => (l.valeur as { op_uuid: string }).op_uuid)).toEqual(['o1', 'o2']);
    expect(await base.fiches('invites_tables').count()).toBe(0);

    await cycle.tirerEtAppliquer(rappels());
    expect((await journal()).slice(1)).toEqual([
      'koffi CREATION invites_tables:g1',
      'koffi CREATION invites_tables:g2',
      'koffi CREATION invites_tables:g3',
    ]);
    expect(await boiteReception.lire()).toEqual([]);
  });

  it('writes an upsert pulled twice once', async () => {
    const { portee } = hote({ mutations: [upsert('o1', 'g1')] }, { mutations: [upsert('o1', 'g1')] });
    const cycle = creerCyclePartage({ portee });
    await cycle.tirerEtAppliquer(rappels());
    await cycle.tirerEtAppliquer(rappels());
    expect(await journal()).toEqual(['koffi CREATION invites_tables:g1']);
    expect((await lireFiches('invites_tables', false))[0]!.version_enregistrement).toBe(1);
  });

  it('confirms what it kept with the next pull, and skips a change handed over again after the record moved on', async () => {
    const confirmes: unknown[] = [];
    const lots = [
      [upsert('o1', 'g1'), suppression('o2', 'g2')],
      [upsert('o1', 'g1'), suppression('o2', 'g2'), upsert('o3', 'g3')],
    ];
    const portee: Portee = {
      __VONTAR_PONT__: {
        invoke: async (commande: string, args: { acquittes?: string[] }) => {
          if (commande === 'maj_snapshot_wifi') return '{"ok":true,"revision":4}';
          confirmes.push(args.acquittes);
          return JSON.stringify({ mutations: lots.shift() ?? [], sessions: [], revision: 3 });
        },
      },
    };
    await enregistrerFiche('invites_tables', { id: 'g2', nom_invite: 'Famille Okemba' }, 'awa');
    const cycle = creerCyclePartage({ portee });
    await cycle.tirerEtAppliquer(rappels());
    // The owner changes g1 and creates g2 again before the host, restarted without the confirmation,
    // hands o1 and o2 over a second time.
    await enregistrerFiche('invites_tables', { id: 'g1', nom_invite: 'Corrigé par le propriétaire' }, 'awa');
    await enregistrerFiche('invites_tables', { id: 'g2', nom_invite: 'Famille Okemba, revenue' }, 'awa');
    await cycle.tirerEtAppliquer(rappels());
    await cycle.tirerEtAppliquer(rappels());

    expect(confirmes).toEqual([[], ['o1', 'o2'], ['o1', 'o2', 'o3']]);
    const fiches = await lireFiches('invites_tables', false);
    expect(fiches.map((f) => [f.id, f.nom_invite]).sort()).toEqual([
      ['g1', 'Corrigé par le propriétaire'],
      ['g2', 'Famille Okemba, revenue'],
      ['g3', 'Invité g3'],
    ]);
    expect((await journal()).filter((e) => e.startsWith('koffi'))).toEqual([
      'koffi CREATION invites_tables:g1',
      'koffi CREATION invites_tables:g3',
    ]);
    expect(await boiteReception.lire()).toEqual([]);
  });

  const compte = (identifiant: string, premier_acces: boolean, autres: Partial<Compte> = {}): Compte => ({
    id: `id-${identifiant}`,
    identifiant,
    nom_affiche: identifiant,
    nom_complet: identifiant,
    role: 'operateur',
    sel_hex: '00',
    pin_hash_hex: premier_acces ? 'ancien' : 'nouveau',
    actif: true,
    premier_acces,
    cree_le: `2026-01-0${identifiant.length}T00:00:00.000Z`,
    ...autres,
  });
  const invitation = (code: string, statut: string) => ({ code, expire_le: '2026-12-01T10:15:00.000Z', statut });

  it("takes a first access's secrets and the server's invitation statuses, leaving out an account without id", async () => {
    await tableComptes().bulkPut([compte('awa', false), compte('koffi', true)]);
    await base.meta.put({ cle: CLE_INVITATIONS, valeur: [invitation('012345', 'active')] });
    const { portee, publies } = hote({
      comptes_maj: [compte('koffi', false), { identifiant: 'sans-id' }],
      invitations_maj: [invitation('012345', 'consommee')],
      mutations: [upsert('o1', 'g1')],
    });
    const r = rappels();
    await creerCyclePartage({ portee }).tirerEtAppliquer(r);

    expect((await tableComptes().get('id-koffi'))?.pin_hash_hex).toBe('nouveau');
    expect(await tableComptes().count()).toBe(2);
    expect(await base.fiches('invites_tables').count()).toBe(1);
    expect((await base.meta.get(CLE_INVITATIONS))?.valeur).toEqual([invitation('012345', 'consommee')]);
    expect(r.appels.slice(0, 2)).toEqual([
      ['comptes', ['awa', 'koffi']],
      ['invitations', 1],
    ]);
    expect(publies[0]!.comptes.find((c) => c.identifiant === 'koffi')?.premier_acces).toBe(false);
  });

  it('keeps a revocation and an invitation the owner made after the server copied the team', async () => {
    // The server's copy was taken before the owner revoked Koffi and invited Awa again.
    await tableComptes().bulkPut([compte('awa', false), compte('koffi', true, { actif: false, role: 'lecteur' })]);
    await base.meta.put({ cle: CLE_INVITATIONS, valeur: [invitation('999999', 'active'), invitation('012345', 'active')] });
    const { portee, publies } = hote({
      comptes_maj: [
        compte('koffi', false, { role: 'gestionnaire', nom_complet: 'Faux' }),
        compte('awa', false, { pin_hash_hex: 'x' }),
      ],
      invitations_maj: [invitation('012345', 'reservee'), invitation('424242', 'consommee')],
    });
    const r = rappels();
    await creerCyclePartage({ portee }).tirerEtAppliquer(r);

    const koffi = await tableComptes().get('id-koffi');
    expect([koffi?.actif, koffi?.role, koffi?.nom_complet, koffi?.pin_hash_hex, koffi?.premier_acces]).toEqual([
      false,
      'lecteur',
      'koffi',
      'nouveau',
      false,
    ]);
    // Awa awaited no first access: a server copy cannot change her secrets.
    expect((await tableComptes().get('id-awa'))?.pin_hash_hex).toBe('nouveau');
    const attendues = [invitation('999999', 'active'), invitation('012345', 'reservee')];
    expect((await base.meta.get(CLE_INVITATIONS))?.valeur).toEqual(attendues);
    expect(r.appels.slice(0, 2)).toEqual([
      ['comptes', ['awa', 'koffi']],
      ['invitations', 2],
    ]);
    // The owner's view goes back to the server at once.
    expect(publies).toHaveLength(1);
    expect(publies[0]!.comptes.find((c) => c.identifiant === 'koffi')?.actif).toBe(false);
    expect(publies[0]!.invitations.map((i) => [i.code, i.statut])).toEqual([
      ['999999', 'active'],
      ['012345', 'reservee'],
    ]);
  });

  it('pulls once when asked again while a pull runs', async () => {
    const { portee, tirages } = hote();
    const cycle = creerCyclePartage({ portee });
    await Promise.all([cycle.tirerEtAppliquer(rappels()), cycle.tirerEtAppliquer(rappels())]);
    expect(tirages()).toBe(1);
    await cycle.tirerEtAppliquer(rappels());
    expect(tirages()).toBe(2);
  });

  it('does nothing without a host', async () => {
    await boiteReception.deposer([upsert('o1', 'g1')]);
    await creerCyclePartage({ portee: {} }).tirerEtAppliquer(rappels());
    expect(await boiteReception.lire()).toHaveLength(1);
  });

  describe('publishes after a pull only when something changed since the last publication', () => {
    const cas: [string, Record<string, unknown>, boolean, number, boolean][] = [
      ['nothing changed within 30 s', {}, false, INTERVALLE_PUBLICATION_MS - 1, false],
      ['30 s went by', {}, false, INTERVALLE_PUBLICATION_MS, true],
      ['the page marked a change', {}, true, 1, true],
      ['pulled changes were applied', { mutations: [upsert('o1', 'g1')] }, false, 1, true],
    ];
    it.each(cas)('%s', async (_nom, tirage, marque, ecoule, publie) => {
      let horloge = 1_000_000;
      const { portee, publies } = hote({}, tirage);
      const cycle = creerCyclePartage({ portee, maintenant: () => horloge });
      await cycle.tirerEtAppliquer(rappels());
      expect(publies).toHaveLength(1);
      horloge += ecoule;
      if (marque) cycle.marquerAPublier();
      await cycle.tirerEtAppliquer(rappels());
      expect(publies).toHaveLength(publie ? 2 : 1);
    });
  });
});
