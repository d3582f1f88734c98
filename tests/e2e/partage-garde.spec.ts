/**
 * A hostile guest on the wedding Wi-Fi: an operator's page sends, with its own token, records no
 * form would write. The owner keeps them out of its database (or the server refuses them first),
 * its screens keep drawing, and "Effacer les exemples" never takes a real record.
 */
import { writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { expect, test, type Page } from '@playwright/test';
import {
  activerPartage,
  ajouterInvite,
  creerCollaborateur,
  ecrireBase,
  fermerProprietaire,
  ligne,
  lireBase,
  NAVIGATEUR_EQUIPE,
  ouvrirEquipe,
  ouvrirModule,
  ouvrirProprietaire,
  PROPAGATION,
  rejoindreEquipe,
  remettreAZeroPartage,
  type Collaborateur,
} from './partageHelpers';

test.use({ launchOptions: NAVIGATEUR_EQUIPE });
test.describe.configure({ mode: 'serial' });

const INTRUS: Collaborateur = {
  nom: 'Invité Curieux',
  identifiant: 'curieux',
  motDePasse: 'depart-curieux',
  pin: '135791',
  role: 'operateur',
  nouveauMotDePasse: 'Curieux perso 2027',
  nouveauPin: '864202',
};

const CLE_JETON = 'vontar-wifi-secondary-token';

let proprietaire: Page;
let intrus: Page;

test.beforeAll(async ({ browser }) => {
  test.setTimeout(150_000);
  await remettreAZeroPartage();
  proprietaire = await ouvrirProprietaire(browser);
  await ouvrirModule(proprietaire, 'module2');
  await ajouterInvite(proprietaire, 'Famille Réelle Moukouba');
  await expect(ligne(proprietaire, 'module2', 'Famille Réelle Moukouba')).toHaveCount(1);
  await activerPartage(proprietaire);
  intrus = await rejoindreEquipe(browser, await creerCollaborateur(proprietaire, INTRUS), INTRUS);
});

test.afterAll(async () => {
  await intrus?.context().close();
  await fermerProprietaire(proprietaire);
});

interface Fiche {
  id: string;
  nom_invite?: unknown;
  est_exemple?: unknown;
  version_enregistrement?: number;
}

/** Sends one upsert from the operator's page, with its own token, as a script on it could. */
async function envoyer(record: Record<string, unknown>, baseVersion?: number): Promise<number> {
  return intrus.evaluate(
    async ({ record, baseVersion, cle }) => {
      const reponse = await fetch('/api/wifi/mutate', {
        method: 'POST',
        headers: { 'Content-Type': 'application/json', Authorization: `Bearer ${sessionStorage.getItem(cle)}` },
        body: JSON.stringify({
          op_uuid: `op-${Math.random().toString(16).slice(2)}-${Date.now()}`,
          type: 'upsert',
          table: 'invites_tables',
          record,
          ...(baseVersion === undefined ? {} : { base_version: baseVersion }),
          cree_le: new Date().toISOString(),
        }),
      });
      return reponse.status;
    },
    { record, baseVersion, cle: CLE_JETON },
  );
}

/** The owner's list, dashboard and module tiles draw, without the error screen. */
async function ecransDessines(page: Page, nomVisible: string): Promise<void> {
  await page.getByTestId('nav-accueil').click();
  await expect(page.getByTestId('accueil')).toBeVisible();
  await ouvrirModule(page, 'module2');
  await expect(ligne(page, 'module2', nomVisible)).toHaveCount(1);
  await expect(page.getByText('Affichage interrompu')).toHaveCount(0);
}

test("an operator's malformed record never reaches the owner's store, and its sample flag is not taken", async () => {
  test.setTimeout(90_000);
  const reelle = (await lireBase<Fiche>(proprietaire, 'invites_tables')).find((f) => f.nom_invite === 'Famille Réelle Moukouba')!;
  expect(reelle.est_exemple).toBe(false);

  const statutObjet = await envoyer({
    id: 'piege-objet',
    reference_invite: { toString: 0 },
    nom_invite: { toString: 0 },
    code_ceremonie: 'QZV-2026-003',
  });
  // The server may refuse it itself; otherwise it is the owner's check that keeps it out.
  expect([200, 400]).toContain(statutObjet);
  const statutMarque = await envoyer({ ...reelle, est_exemple: true }, reelle.version_enregistrement);
  expect(statutMarque).toBe(200);

  // The flagged upsert is applied (one version more), without its flag.
  await expect
    .poll(async () => {
      const fiche = (await lireBase<Fiche>(proprietaire, 'invites_tables')).find((f) => f.id === reelle.id);
      return [fiche?.version_enregistrement, fiche?.est_exemple];
    }, PROPAGATION)
    .toEqual([(reelle.version_enregistrement ?? 1) + 1, false]);
  expect((await lireBase<Fiche>(proprietaire, 'invites_tables')).map((f) => f.id)).not.toContain('piege-objet');

  if (statutObjet === 200) {
    // Kept out, but not dropped unseen: the team screen lists it as refused.
    await ouvrirEquipe(proprietaire);
    const refus = proprietaire.getByTestId('ligne-refus-wifi');
    await expect(refus).toHaveCount(1, PROPAGATION);
    await expect(refus).toContainText('curieux');
    await expect(refus).toContainText('piege-objet');
    await expect(refus).toContainText("un objet au lieu d'un texte");
  }
  await ecransDessines(proprietaire, 'Famille Réelle Moukouba');
});

test('a record already stored with an object value still lets the list and dashboard draw, and can be deleted', async () => {
  test.setTimeout(60_000);
  await ecrireBase(proprietaire, 'invites_tables', {
    id: 'stocke-mal',
    reference_invite: { toString: 0 },
    nom_invite: { toString: 0 },
    statut: { toString: 0 },
    quantite: { toString: 0 },
    montant_total: { toString: 0 },
    cree_le: '2026-12-01T10:00:00.000Z',
    modifie_le: '2026-12-01T10:00:00.000Z',
    version_enregistrement: 1,
    op_uuid: 'op-stocke-mal',
    est_exemple: false,
    est_formation: false,
  });
  await proprietaire.reload();
  await ecransDessines(proprietaire, 'Famille Réelle Moukouba');
  const mauvaise = ligne(proprietaire, 'module2', '{"toString":0}');
  await expect(mauvaise).toHaveCount(1);

  await mauvaise.getByRole('checkbox').check();
  await proprietaire.getByTestId('supprimer-selection-module2').click();
  await proprietaire.getByTestId('confirmer-suppression').click();
  await expect(proprietaire.getByTestId('message-info-module')).toContainText('1 élément(s) supprimé(s) définitivement.');
  expect((await lireBase<Fiche>(proprietaire, 'invites_tables')).map((f) => f.id)).not.toContain('stocke-mal');
});

test('"Effacer les exemples" removes the samples only, even a real record flagged as one elsewhere stays', async () => {
  test.setTimeout(60_000);
  // A record flagged as a sample by someone else before flags were cleared on arrival.
  await ecrireBase(proprietaire, 'invites_tables', {
    id: 'reelle-marquee',
    nom_invite: 'Famille Marquée Ngoma',
    cree_le: '2026-12-01T10:00:00.000Z',
    modifie_le: '2026-12-01T10:00:00.000Z',
    version_enregistrement: 3,
    op_uuid: 'op-reelle-marquee',
    est_exemple: true,
    est_formation: false,
  });
  await proprietaire.reload();
  await proprietaire.getByTestId('bouton-parametres').click();
  await proprietaire.getByTestId('btn-effacer-exemples').click();
  await expect(proprietaire.getByTestId('message-parametres')).toContainText(
    '15 exemples supprimés (vos fiches réelles sont préservées).',
  );
  const noms = (await lireBase<Fiche>(proprietaire, 'invites_tables')).map((f) => f.nom_invite).sort();
  expect(noms).toEqual(['Famille Marquée Ngoma', 'Famille Réelle Moukouba']);
  await ecransDessines(proprietaire, 'Famille Réelle Moukouba');
});

test('a sync package carrying a malformed record: skipped, counted, and told', async () => {
  test.setTimeout(60_000);
  const chemin = join(tmpdir(), `sync-garde-${Date.now()}.json`);
  writeFileSync(
    chemin,
    JSON.stringify({
      version_format: 1,
      appareil_emetteur: 'QZV-AUTRE',
      genere_le: '2026-12-01T10:00:00.000Z',
      tables: {
        invites_tables: [
          { id: 'paquet-objet', nom_invite: { toString: 0 }, version_enregistrement: 1 },
          { id: 'paquet-sain', nom_invite: 'Famille Paquet Mbemba', version_enregistrement: 1, est_exemple: false },
        ],
      },
      tombstones: [],
    }),
  );
  await ouvrirEquipe(proprietaire);
  await proprietaire.getByTestId('input-importer-paquet-sync').setInputFiles(chemin);
  await expect(proprietaire.getByTestId('message-equipe')).toHaveText(
    'Synchronisation : 1 ajouté(s), 0 mis à jour, 0 supprimé(s), 0 conflit(s) à arbitrer. ' +
      '1 élément(s) mal formé(s) ignoré(s) : le paquet a peut-être été modifié ou abîmé.',
  );
  const ids = (await lireBase<Fiche>(proprietaire, 'invites_tables')).map((f) => f.id);
  expect(ids).toContain('paquet-sain');
  expect(ids).not.toContain('paquet-objet');
  await ecransDessines(proprietaire, 'Famille Paquet Mbemba');
});
