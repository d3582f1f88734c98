import { expect, test, type Page } from '@playwright/test';
import { cleDuLancement } from './hoteNavigateur';
import {
  activerPartage,
  creerCollaborateur,
  fermerProprietaire,
  NAVIGATEUR_EQUIPE,
  ouvrirProprietaire,
  rejoindreEquipe,
  remettreAZeroPartage,
  type Collaborateur,
} from './partageHelpers';
import { creerProprietaire } from './shellHelpers';

test.use({ launchOptions: NAVIGATEUR_EQUIPE });

/** The owner's screens, each in a file of its own that a collaborator's phone must never fetch. */
const FICHIERS_PROPRIETAIRE = /\/assets\/(EcranEquipe|EcranParametres|EcranJournal|AssistantDemarrage)-[\w-]+\.js$/;

/** Every script the page fetched since it was opened, from its own resource timings. */
async function scriptsLus(page: Page): Promise<string[]> {
  return page.evaluate(() =>
    performance
      .getEntriesByType('resource')
      .map((r) => new URL(r.name).pathname)
      .filter((chemin) => chemin.endsWith('.js')),
  );
}

const JULES: Collaborateur = {
  nom: 'Jules Bemba',
  identifiant: 'jules',
  motDePasse: 'depart-jules',
  pin: '975310',
  role: 'lecteur',
  nouveauMotDePasse: 'Mariage 2027 ?',
  nouveauPin: '102938',
};

test("a collaborator's phone fetches the join screen and its own screens, never the owner's", async ({ browser }) => {
  test.setTimeout(180_000);
  await remettreAZeroPartage();
  const proprietaire = await ouvrirProprietaire(browser, { exemples: false });
  try {
    await activerPartage(proprietaire);
    const invitation = await creerCollaborateur(proprietaire, JULES);
    // The owner's team screen came in its own file, fetched when it was opened.
    expect(await scriptsLus(proprietaire)).toContainEqual(expect.stringMatching(/\/assets\/EcranEquipe-[\w-]+\.js$/));

    const telephone = await rejoindreEquipe(browser, invitation, JULES);
    const premiers = await scriptsLus(telephone);
    expect(premiers).toContainEqual(expect.stringMatching(/\/assets\/EcranRejoindre-[\w-]+\.js$/));
    // Signed in, the phone fetches the screens it may open ahead, so that they still open once
    // the owner device is out of reach; the workspace is one of them.
    await expect
      .poll(() => scriptsLus(telephone), { timeout: 20_000 })
      .toContainEqual(expect.stringMatching(/\/assets\/EspaceModule-[\w-]+\.js$/));
    await telephone.waitForTimeout(1500);
    expect((await scriptsLus(telephone)).filter((chemin) => FICHIERS_PROPRIETAIRE.test(chemin))).toEqual([]);
    await telephone.context().close();
  } finally {
    await fermerProprietaire(proprietaire);
  }
});

test('a screen whose file cannot be fetched says so, and opens on retry', async ({ page }) => {
  await creerProprietaire(page, { adresse: `/#cle=${cleDuLancement()}` });
  let refus = 0;
  await page.route(/\/assets\/EcranJournal-[\w-]+\.js$/, (route) => {
    refus += 1;
    return route.abort('connectionrefused');
  });
  await page.getByTestId('nav-journal').click();
  const erreur = page.getByTestId('erreur-chargement');
  await expect(erreur).toContainText(
    "Le chargement de « Journal d'audit SHA-256 » a échoué. Vérifiez la connexion, puis réessayez.",
  );
  expect(refus).toBeGreaterThan(0);

  await page.unroute(/\/assets\/EcranJournal-[\w-]+\.js$/);
  await page.getByTestId('reessayer-chargement').click();
  await expect(page.getByTestId('ecran-journal')).toBeVisible();
  await expect(erreur).toHaveCount(0);
});
