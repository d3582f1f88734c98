import { expect, test, type Page } from '@playwright/test';
import {
  activerPartage,
  fermerProprietaire,
  attendreConnecte,
  connexionDirecte,
  creerCollaborateur,
  HACHAGE,
  lireBase,
  lireQr,
  NAVIGATEUR_EQUIPE,
  ouvrirProprietaire,
  PROPAGATION,
  rejoindreEquipe,
  remettreAZeroPartage,
  verifierJournal,
  type Collaborateur,
} from './partageHelpers';

test.use({ launchOptions: NAVIGATEUR_EQUIPE });
// One owner device and one collaborator's phone go through the whole story, test after test.
test.describe.configure({ mode: 'serial' });

const ALINE: Collaborateur = {
  nom: 'Aline Mabiala',
  identifiant: 'aline',
  motDePasse: 'depart-aline',
  pin: '135790',
  role: 'operateur',
  nouveauMotDePasse: 'Mariage 2027 !',
  nouveauPin: '864209',
};

let proprietaire: Page;
let aline: Page | undefined;

test.beforeAll(async ({ browser }) => {
  await remettreAZeroPartage();
  proprietaire = await ouvrirProprietaire(browser, { exemples: false });
});

test.afterAll(async () => {
  await aline?.context().close();
  await fermerProprietaire(proprietaire);
});

/** The accounts table of the team screen, and one account's row in it. */
function compte(page: Page, identifiant: string) {
  const tableau = page.getByTestId('ecran-equipe').locator('table', { has: page.locator('th', { hasText: 'Premier accès' }) });
  const rangee = tableau.locator('tbody tr', { has: page.locator('td', { hasText: new RegExp(`^${identifiant}$`) }) });
  // Columns: identifiant, name, role, first access, status, actions.
  return { rangee, premierAcces: rangee.locator('td').nth(3), statut: rangee.locator('td').nth(4) };
}

function appareil(page: Page, texte: string) {
  const tableau = page
    .getByTestId('ecran-equipe')
    .locator('table', { has: page.locator('th', { hasText: 'Dernière activité' }) });
  return tableau.locator('tbody tr', { hasText: texte });
}

test("a collaborator's phone joins through the invitation's QR code and personalises its secrets", async ({
  browser,
}, testInfo) => {
  test.setTimeout(150_000);
  const base = await activerPartage(proprietaire);
  const invitation = await creerCollaborateur(proprietaire, ALINE);
  expect(invitation.lien).toBe(`${base}/rejoindre-equipe?invite=${invitation.code}`);
  const { premierAcces, statut } = compte(proprietaire, 'aline');
  await expect(premierAcces).toHaveText('À personnaliser');
  await expect(statut).toHaveText('Actif');
  const initial = (await lireBase<{ identifiant: string; sel_hex: string }>(proprietaire, 'comptes')).find(
    (c) => c.identifiant === 'aline',
  );

  // What a phone's camera reads on the screen is the exact link.
  const qr = proprietaire.getByRole('img', { name: `QR Code invitation ${invitation.code}` });
  expect(await qr.getAttribute('src')).toMatch(/^data:image\/svg\+xml/);
  const png = testInfo.outputPath('qr-invitation.png');
  await qr.screenshot({ path: png });
  expect(lireQr(png)).toBe(invitation.lien);

  aline = await rejoindreEquipe(browser, invitation, ALINE);
  // The phone's page is a non-secure origin: the secrets were hashed without Web Crypto.
  expect(await aline.evaluate(() => [window.isSecureContext, typeof crypto.subtle])).toEqual([false, 'undefined']);
  await expect(aline.getByTestId('banniere-wifi-secondaire')).toContainText('Aline Mabiala (Opérateur)');

  // The server's new account reaches the owner with a pull: new salt, first access done.
  await expect(premierAcces).toHaveText('Personnalisé', PROPAGATION);
  const personnalise = (
    await lireBase<{ identifiant: string; sel_hex: string; premier_acces: boolean }>(proprietaire, 'comptes')
  ).find((c) => c.identifiant === 'aline');
  expect(personnalise?.premier_acces).toBe(false);
  expect(personnalise?.sel_hex).toMatch(/^[0-9a-f]{32}$/);
  expect(personnalise?.sel_hex).not.toBe(initial?.sel_hex);
  // The sign-in used the code: the owner's invitation list says so.
  await expect
    .poll(async () => {
      const meta = await lireBase<{ cle: string; valeur: { code: string; statut: string }[] }>(proprietaire, 'meta');
      return meta.find((l) => l.cle === 'invitations_equipe')?.valeur.find((i) => i.code === invitation.code)?.statut;
    }, PROPAGATION)
    .toBe('consommee');

  const rangee = appareil(proprietaire, 'Aline Mabiala (aline)');
  await expect(rangee).toContainText('Opérateur', PROPAGATION);
  await expect(rangee).toContainText('Navigateur collaborateur');
});

test('revoking the device, then the account, sends the collaborator back to the join screen', async () => {
  test.setTimeout(150_000);
  const telephone = aline!;
  const message = proprietaire.getByTestId('message-equipe');
  const rangee = appareil(proprietaire, 'Aline Mabiala (aline)');
  await expect(rangee).toHaveCount(1, PROPAGATION);
  await rangee.getByRole('button', { name: 'Révoquer cet appareil' }).click();
  await expect(message).toHaveText('Appareil « aline (Navigateur collaborateur) » déconnecté et révoqué immédiatement.');
  await expect(rangee).toHaveCount(0);
  await expect(telephone.getByTestId('ecran-rejoindre-equipe')).toBeVisible(PROPAGATION);
  await expect(telephone.getByTestId('erreur-rejoindre')).toHaveText('Session révoquée par le Propriétaire.');

  // Only that session ended: the account signs in again with its personal secrets.
  await connexionDirecte(telephone, ALINE);
  await attendreConnecte(telephone, ALINE);
  await expect(rangee).toHaveCount(1, PROPAGATION);

  const { rangee: ligneCompte, statut } = compte(proprietaire, 'aline');
  await ligneCompte.getByRole('button', { name: 'Révoquer', exact: true }).click();
  await expect(message).toHaveText('Accès de aline révoqué immédiatement.');
  await expect(statut).toHaveText('Révoqué');
  await expect(telephone.getByTestId('ecran-rejoindre-equipe')).toBeVisible(PROPAGATION);
  await expect(telephone.getByTestId('erreur-rejoindre')).toHaveText('Session révoquée par le Propriétaire.');
  await expect(rangee).toHaveCount(0, PROPAGATION);
  await connexionDirecte(telephone, ALINE);
  await expect(telephone.getByTestId('erreur-rejoindre')).toHaveText('Ce compte a été révoqué par le Propriétaire.', HACHAGE);

  await verifierJournal(proprietaire, (journal) => {
    expect(journal).toContainEqual(['mireille', 'REVOCATION_APPAREIL_WIFI', 'aline (Navigateur collaborateur)']);
    expect(journal).toContainEqual(['mireille', 'REVOCATION_COLLAB', 'aline']);
  });
});
