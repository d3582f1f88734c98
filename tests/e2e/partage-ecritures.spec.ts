import { expect, test, type Page } from '@playwright/test';
import { suivreTravailleurs } from './travailleursPage';
import {
  activerPartage,
  ajouterInvite,
  fermerProprietaire,
  attendreSurProprietaire,
  creerCollaborateur,
  ecrireBase,
  instantaneServi,
  ligne,
  lignes,
  lireBase,
  NAVIGATEUR_EQUIPE,
  ouvrirEquipe,
  ouvrirModule,
  ouvrirProprietaire,
  PROPAGATION,
  rejoindreEquipe,
  remettreAZeroPartage,
  remplirInvite,
  renommerInvite,
  verifierJournal,
  type Collaborateur,
} from './partageHelpers';

test.use({ launchOptions: NAVIGATEUR_EQUIPE });
// One owner device and one collaborator's phone for the whole file, test after test.
test.describe.configure({ mode: 'serial' });

const BRUNO: Collaborateur = {
  nom: 'Bruno Kimbembe',
  identifiant: 'bruno',
  motDePasse: 'depart-bruno',
  pin: '246802',
  role: 'gestionnaire',
  nouveauMotDePasse: 'Bruno perso 2027',
  nouveauPin: '975310',
};

let proprietaire: Page;
let bruno: Page;
let travailleursProprietaire: ReturnType<typeof suivreTravailleurs>;

test.beforeAll(async ({ browser }) => {
  test.setTimeout(150_000);
  await remettreAZeroPartage();
  proprietaire = await ouvrirProprietaire(browser);
  travailleursProprietaire = suivreTravailleurs(proprietaire);
  await activerPartage(proprietaire);
  bruno = await rejoindreEquipe(browser, await creerCollaborateur(proprietaire, BRUNO), BRUNO);
});

test.afterAll(async () => {
  await bruno?.context().close();
  await fermerProprietaire(proprietaire);
});

interface Fiche {
  id: string;
  nom_invite?: string;
}

async function idDe(page: Page, nom: string): Promise<string> {
  const fiche = (await lireBase<Fiche>(page, 'invites_tables')).find((f) => f.nom_invite === nom);
  expect(fiche, nom).toBeDefined();
  return fiche!.id;
}

/** The journal rows that name one guest record. */
function entreesDe(journal: string[][], id: string): string[][] {
  return journal.filter(([, , cible]) => cible === `invites_tables:${id}`);
}

test("a collaborator's guest reaches the owner, journaled under its name, and the owner's edit comes back", async () => {
  test.setTimeout(90_000);
  await ouvrirModule(bruno, 'module2');
  await ajouterInvite(bruno, 'Famille Okemba');
  await expect(bruno.getByTestId('message-info-module')).toContainText('Enregistrement créé avec succès.');

  await attendreSurProprietaire(proprietaire, 'module2', 'Famille Okemba');
  const id = await idDe(proprietaire, 'Famille Okemba');
  await verifierJournal(proprietaire, (journal) =>
    expect(entreesDe(journal, id)).toEqual([['bruno', 'CREATION', `invites_tables:${id}`]]),
  );

  await ouvrirModule(proprietaire, 'module2');
  await renommerInvite(proprietaire, 'Famille Okemba', 'Famille Okemba-Loubaki');
  await expect(proprietaire.getByTestId('message-info-module')).toContainText('Modifications enregistrées.');
  await expect(ligne(bruno, 'module2', 'Famille Okemba-Loubaki')).toHaveCount(1, PROPAGATION);
  await expect(lignes(bruno, 'module2')).toHaveCount(4);
  // The owner's snapshots, this edit's included, were built in the snapshot worker.
  expect(travailleursProprietaire.demarres).toEqual([expect.stringMatching(/^\/assets\/travailleurInstantane-[\w-]+\.js$/)]);
  expect(travailleursProprietaire.termines).toEqual([]);
});

test('two guests added offline reach the owner once each, in their order, when the Wi-Fi comes back', async () => {
  test.setTimeout(90_000);
  const banniere = bruno.getByTestId('banniere-wifi-secondaire');
  await bruno.context().setOffline(true);
  for (const nom of ['Famille Bouesso', 'Famille Itoua']) {
    await ajouterInvite(bruno, nom);
    await expect(bruno.getByTestId('message-info-module')).toContainText(
      'Hors ligne : opération mise en brouillon local et sera synchronisée au retour du Wi-Fi.',
    );
    await expect(ligne(bruno, 'module2', nom)).toHaveCount(1);
  }
  await expect(banniere).toContainText('Hors ligne (brouillons locaux actifs)');
  await expect(bruno.getByTestId('compteur-brouillons-wifi')).toContainText('2 opération(s) en attente');
  const enAttente = await bruno.evaluate(() =>
    (JSON.parse(localStorage.getItem('vontar-wifi-offline-queue') ?? '[]') as { record?: { id: string } }[]).map(
      (r) => r.record?.id,
    ),
  );
  expect(enAttente).toHaveLength(2);

  await bruno.context().setOffline(false);
  await expect(banniere).toContainText('Connecté au Wi-Fi équipe', PROPAGATION);
  await expect(bruno.getByTestId('compteur-brouillons-wifi')).toHaveCount(0);
  await attendreSurProprietaire(proprietaire, 'module2', 'Famille Bouesso');
  await attendreSurProprietaire(proprietaire, 'module2', 'Famille Itoua');

  // Exactly one creation each, the first queued applied first (the journal lists the newest first).
  const [premier, second] = enAttente as [string, string];
  await verifierJournal(proprietaire, (journal) => {
    expect(entreesDe(journal, premier)).toEqual([['bruno', 'CREATION', `invites_tables:${premier}`]]);
    expect(entreesDe(journal, second)).toEqual([['bruno', 'CREATION', `invites_tables:${second}`]]);
    const rang = (id: string) => journal.findIndex(([, , cible]) => cible === `invites_tables:${id}`);
    expect(rang(second)).toBeLessThan(rang(premier));
  });
});

test('a batch pulled while the owner cannot write is applied once after a reload', async () => {
  test.setTimeout(120_000);
  // The owner's store refuses every guest write until the page is reloaded.
  await proprietaire.evaluate(() => {
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function (this: IDBObjectStore, ...args: Parameters<IDBObjectStore['put']>) {
      if (this.name === 'invites_tables') throw new DOMException('écriture refusée pour le test', 'QuotaExceededError');
      return put.apply(this, args);
    };
  });
  const noms = ['Lot Ngouabi', 'Lot Massamba', 'Lot Lissouba'];
  await bruno.context().setOffline(true);
  for (const nom of noms) await ajouterInvite(bruno, nom);
  await expect(bruno.getByTestId('compteur-brouillons-wifi')).toContainText('3 opération(s) en attente');
  await bruno.context().setOffline(false);

  // The pulled batch waits in the owner's inbox, since the records could not be written.
  const boite = async () =>
    JSON.stringify(
      (await lireBase<{ cle: string }>(proprietaire, 'meta')).filter((l) => String(l.cle).startsWith('boite_wifi:')),
    );
  await expect
    .poll(async () => {
      const texte = await boite();
      return noms.filter((nom) => texte.includes(nom));
    }, PROPAGATION)
    .toEqual(noms);
  expect((await lireBase<Fiche>(proprietaire, 'invites_tables')).filter((f) => noms.includes(f.nom_invite ?? ''))).toEqual([]);

  await proprietaire.reload();
  await expect(proprietaire.getByTestId('accueil')).toBeVisible();
  for (const nom of noms) await attendreSurProprietaire(proprietaire, 'module2', nom);
  await expect.poll(boite, PROPAGATION).toBe('[]');
  const ids = await Promise.all(noms.map((nom) => idDe(proprietaire, nom)));
  await verifierJournal(proprietaire, (journal) => {
    for (const id of ids) expect(entreesDe(journal, id)).toEqual([['bruno', 'CREATION', `invites_tables:${id}`]]);
  });
  // And the collaborators see them again through the owner's next snapshot.
  for (const nom of noms) await expect(ligne(bruno, 'module2', nom)).toHaveCount(1, PROPAGATION);
});

/**
 * Gives Bruno another role on the owner device, where no screen changes a role, and waits until
 * the sharing server checks his writes against it; a renewed invitation makes the owner hand the
 * server a fresh snapshot at once. Bruno's own page keeps the role it had: its snapshot requests
 * are cut, as on a phone whose refreshes fail while its writes still get through.
 */
async function changerRole(role: string) {
  await bruno.context().route('**/api/wifi/snapshot', (route) => route.abort());
  const compte = (await lireBase<{ identifiant: string }>(proprietaire, 'comptes')).find((c) => c.identifiant === 'bruno');
  await ecrireBase(proprietaire, 'comptes', { ...compte, role });
  await ouvrirEquipe(proprietaire);
  const rangee = proprietaire
    .getByTestId('ecran-equipe')
    .locator('tbody tr', { has: proprietaire.locator('td', { hasText: /^bruno$/ }) });
  await rangee.getByRole('button', { name: 'Inviter (15 min)' }).click();
  await expect(proprietaire.getByTestId('message-equipe')).toContainText(
    'Nouvelle invitation 15 minutes générée pour Bruno Kimbembe : code ',
  );
  await expect.poll(async () => (await instantaneServi(bruno)).compte?.['role'], PROPAGATION).toBe(role);
}

test("the server refuses an operator's delete and a reader's write with its own sentences", async () => {
  test.setTimeout(90_000);
  const message = bruno.getByTestId('message-info-module');
  await ligne(bruno, 'module2', 'Famille Okemba-Loubaki').getByRole('checkbox').check();
  await bruno.getByTestId('supprimer-selection-module2').click();
  await changerRole('operateur');
  await bruno.getByTestId('confirmer-suppression').click();
  await expect(message).toContainText('Rôle Opérateur : suppression réservée au Gestionnaire ou au Propriétaire.');
  await bruno.context().unrouteAll();
  await expect(bruno.getByTestId('banniere-wifi-secondaire')).toContainText('(Opérateur)', PROPAGATION);

  await bruno.getByTestId('ajouter-module2').click();
  await remplirInvite(bruno, 'Famille Refusée');
  await changerRole('lecteur');
  await bruno.getByTestId('bouton-enregistrer').click();
  await expect(message).toContainText('Rôle Lecteur : accès strictement en lecture seule.');
  await bruno.context().unrouteAll();

  // Neither reached the owner's data.
  const noms = (await instantaneServi(bruno)).tables?.['invites_tables']?.map((f) => f['nom_invite']);
  expect(noms).toContain('Famille Okemba-Loubaki');
  expect(noms).not.toContain('Famille Refusée');
});
