import { expect, test, type Page } from '@playwright/test';
import { ajouterCompte, capture, creerProprietaire, deverrouiller, PIN_PROPRIETAIRE } from './shellHelpers';

const TAILLES = [
  { nom: 'bureau', viewport: { width: 1280, height: 800 } },
  { nom: 'telephone', viewport: { width: 390, height: 844 } },
] as const;

/** Opens a module the way the layout offers it: side bar on wide screens, bottom bar or Plus drawer on phones. */
async function ouvrirModule(page: Page, telephone: boolean, moduleId: string) {
  if (!telephone) return page.getByTestId(`nav-${moduleId}`).click();
  if (['module1', 'module2', 'module3'].includes(moduleId)) return page.getByTestId(`bas-${moduleId}`).click();
  await page.getByTestId('btn-nav-plus').click();
  await expect(page.getByTestId('drawer-plus')).toBeVisible();
  await page.getByTestId(`plus-${moduleId}`).click();
}

/** What the phone's back key and the shell's back buttons do: clear the handled flag, raise the event. */
async function retour(page: Page) {
  await page.evaluate(() => {
    (window as unknown as { __vontarBackHandled?: boolean }).__vontarBackHandled = false;
    window.dispatchEvent(new Event('vontar-back'));
  });
}

for (const { nom, viewport } of TAILLES) {
  const telephone = nom === 'telephone';

  test.describe(`on a ${nom} screen`, () => {
    test.use({ viewport });

    test('first start keeps its draft across a reload during step 2', async ({ page }) => {
      await page.goto('/');
      await page.getByTestId('champ-identifiant').fill('  mireille  ');
      await page.getByTestId('champ-pin').fill('12a34');
      await expect(page.getByTestId('champ-pin')).toHaveValue('1234');
      await page.getByTestId('champ-pin').fill('123456');
      await page.getByTestId('champ-pays').selectOption('CD');
      await page.getByRole('button', { name: 'Configurer ma structure' }).click();
      await page.locator('#init-org').fill('Mariage Mireille & Junior');
      await page.locator('#init-ville').fill('Pointe-Noire');
      await capture(page, `assistant-etape2-${nom}`);

      await page.reload();
      await expect(page.locator('#init-org')).toHaveValue('Mariage Mireille & Junior');
      await expect(page.locator('#init-ville')).toHaveValue('Pointe-Noire');
      await page.getByRole('button', { name: 'Précédent' }).click();
      await expect(page.getByTestId('champ-identifiant')).toHaveValue('  mireille  ');
      await expect(page.getByTestId('champ-pays')).toHaveValue('CD');
      await expect(page.getByTestId('champ-pin')).toHaveValue('');

      await page.getByTestId('bouton-creer-proprietaire').click();
      await expect(page.getByText('Le code PIN doit comporter exactement 6 chiffres.')).toBeVisible();
      await page.getByTestId('champ-pin').fill(PIN_PROPRIETAIRE);
      await page.getByTestId('bouton-creer-proprietaire').click();

      await expect(page.getByTestId('accueil')).toContainText('Tableau de bord — Mariage Mireille & Junior');
      await expect(page.getByTestId('accueil')).toContainText('République démocratique du Congo · CDF');
      await expect(page.getByTestId('kpi-total-fiches')).toHaveText('0');
      expect(await page.evaluate(() => localStorage.getItem('vontar-assistant-draft-v1'))).toBeNull();
      await capture(page, `accueil-vide-${nom}`);

      await page.getByTestId('charger-exemples-accueil').click();
      await expect(page.getByTestId('kpi-total-fiches')).toHaveText('15');
      await expect(page.getByTestId('charger-exemples-accueil')).toHaveCount(0);
      await expect(page.getByTestId('compte-module2')).toHaveText('3');
    });

    test('locks, refuses a wrong PIN, unlocks, and survives reloads as it should', async ({ page }) => {
      await creerProprietaire(page);
      await page.reload();
      await expect(page.getByTestId('accueil')).toBeVisible();

      if (telephone) {
        await page.getByTestId('btn-nav-plus').click();
        await page.getByTestId('plus-verrouiller').click();
      } else {
        await page.getByTestId('bouton-verrouiller').click();
      }
      await expect(page.getByTestId('ecran-connexion')).toContainText('Session verrouillée manuellement.');
      await page.reload();
      await expect(page.getByTestId('ecran-connexion')).toBeVisible();

      await deverrouiller(page, '111111');
      await expect(page.getByText('Code PIN incorrect. Veuillez réessayer.')).toBeVisible({ timeout: 15_000 });
      await expect(page.getByTestId('login-pin')).toHaveValue('');
      await capture(page, `deverrouillage-erreur-${nom}`);
      await deverrouiller(page, PIN_PROPRIETAIRE);
      await expect(page.getByTestId('accueil')).toBeVisible({ timeout: 15_000 });
    });

    test('navigates between modules and back, and the dashboard empties the stack', async ({ page }) => {
      await creerProprietaire(page);
      await page.getByTestId('charger-exemples-accueil').click();
      await expect(page.getByTestId('kpi-total-fiches')).toHaveText('15');
      await capture(page, `accueil-${nom}`);

      await ouvrirModule(page, telephone, 'module1');
      await expect(page.getByTestId('espace-module1')).toBeVisible();
      await ouvrirModule(page, telephone, 'module5');
      await expect(page.getByTestId('espace-module5')).toBeVisible();
      await ouvrirModule(page, telephone, 'module2');
      await expect(page.getByTestId('espace-module2')).toBeVisible();
      await capture(page, `module-${nom}`);

      await retour(page);
      await expect(page.getByTestId('espace-module5')).toBeVisible();
      await retour(page);
      await expect(page.getByTestId('espace-module1')).toBeVisible();

      // From a secondary screen, "Accueil" empties the stack: back then stays on the dashboard.
      if (telephone) {
        await page.getByTestId('btn-nav-plus').click();
        await page.getByTestId('plus-aide').click();
        await expect(page.getByTestId('barre-contextuelle-ecran')).toContainText('Aide interactive');
        await expect(page.getByTestId('barre-navigation-bas')).toBeHidden();
        await page.getByTestId('btn-accueil-contextuel').click();
      } else {
        await page.getByTestId('nav-aide').click();
        await page.getByTestId('nav-accueil').click();
      }
      await expect(page.getByTestId('accueil')).toBeVisible();
      await retour(page);
      await expect(page.getByTestId('accueil')).toBeVisible();
      expect(await page.evaluate(() => (window as unknown as { __vontarBackHandled?: boolean }).__vontarBackHandled)).toBe(false);
    });

    test('an operator sees no audit, team or settings entries', async ({ page }) => {
      await creerProprietaire(page);
      await ajouterCompte(page, { identifiant: 'rose', nomComplet: 'Rose Mabiala', role: 'operateur', pin: '135790' });
      await page.reload();
      if (telephone) {
        await page.getByTestId('btn-nav-plus').click();
        await expect(page.getByTestId('plus-journal')).toBeVisible();
        await page.getByTestId('plus-verrouiller').click();
      } else {
        await expect(page.getByTestId('nav-journal')).toBeVisible();
        await page.getByTestId('bouton-verrouiller').click();
      }
      await page.getByTestId('login-identifiant').selectOption('rose');
      await deverrouiller(page, '135790');
      await expect(page.getByTestId('accueil')).toContainText('Rose Mabiala (Opérateur)', { timeout: 15_000 });

      if (telephone) {
        await page.getByTestId('btn-nav-plus').click();
        const plus = page.getByTestId('drawer-plus');
        await expect(plus).toBeVisible();
        await expect(plus).not.toContainText('Audit');
        await expect(plus).not.toContainText('Équipe & Wi-Fi');
        await expect(plus).not.toContainText('Paramètres');
        await expect(plus).toContainText('Formation');
        await capture(page, `menu-plus-operateur-${nom}`);
      } else {
        await expect(page.getByTestId('nav-journal')).toHaveCount(0);
        await expect(page.getByTestId('nav-equipe')).toHaveCount(0);
        await expect(page.getByTestId('bouton-parametres')).toHaveCount(0);
        await expect(page.getByTestId('nav-formation')).toBeVisible();
      }
    });

    test('switches between the light and dark themes', async ({ page }) => {
      await creerProprietaire(page);
      const racine = page.locator('html');
      await expect(racine).toHaveAttribute('data-theme', 'clair');
      if (telephone) {
        await page.getByTestId('btn-nav-plus').click();
        await page.getByTestId('plus-theme').click();
      } else {
        await page.getByTestId('bouton-theme').click();
      }
      await expect(racine).toHaveAttribute('data-theme', 'sombre');
      const fond = await page.evaluate(() => getComputedStyle(document.body).backgroundColor);
      expect(fond).toBe('rgb(20, 20, 23)');
      await capture(page, `accueil-sombre-${nom}`);
      await page.reload();
      await expect(racine).toHaveAttribute('data-theme', 'sombre');
    });
  });
}

test('the owner reaches the journal, verifies it and the settings', async ({ page }) => {
  await creerProprietaire(page);
  await page.getByTestId('nav-journal').click();
  await expect(page.getByTestId('ecran-journal')).toContainText('INITIALISATION');
  await page.getByTestId('btn-verifier-journal').click();
  await expect(page.getByTestId('resultat-journal')).toHaveText(/Chaîne SHA-256 intacte \(1 entrées\)\./);
  await capture(page, 'journal-bureau');

  await page.getByTestId('bouton-parametres').click();
  await expect(page.getByTestId('ecran-parametres')).toBeVisible();
  await page.getByTestId('btn-generer-exemples').click();
  await expect(page.getByTestId('message-parametres')).toContainText('15 exemples créés.');
  await capture(page, 'parametres-bureau');
});

test("the collaborator form's WhatsApp number starts with the country's dialling code, without a reload", async ({ page }) => {
  // The assistant run by hand, with a country other than the default one.
  await page.goto('/');
  await page.getByTestId('champ-identifiant').fill('mireille');
  await page.getByTestId('champ-pays').selectOption('GA');
  await page.getByTestId('champ-pin').fill(PIN_PROPRIETAIRE);
  await page.getByRole('button', { name: 'Configurer ma structure' }).click();
  await page.locator('#init-org').fill('Mariage Mireille & Junior');
  await page.locator('#init-sign').fill('Mireille Ngoma');
  await page.getByTestId('bouton-creer-proprietaire').click();
  await expect(page.getByTestId('accueil')).toBeVisible({ timeout: 20_000 });
  await page.getByTestId('nav-equipe').click();
  await expect(page.getByTestId('collab-whatsapp')).toHaveValue('+241 ');

  await page.getByTestId('bouton-parametres').click();
  await page.getByTestId('param-pays').selectOption('CM');
  await page.getByTestId('btn-sauver-structure').click();
  await expect(page.getByTestId('message-parametres')).toContainText('Identité et préférences documentaires enregistrées.');
  await page.getByTestId('nav-equipe').click();
  await expect(page.getByTestId('collab-whatsapp')).toHaveValue('+237 ');
});

test.describe('on a tablet screen', () => {
  test.use({ viewport: { width: 800, height: 1000 } });

  test('the header back button closes an open drawer before leaving the screen', async ({ page }) => {
    await creerProprietaire(page);
    await page.getByTestId('nav-module3').click();
    await expect(page.getByTestId('espace-module3')).toBeVisible();
    await page.getByTestId('bouton-menu-mobile').click();
    await expect(page.getByTestId('drawer-modules')).toBeVisible();
    await capture(page, 'tiroir-modules-tablette');

    await page.getByTestId('btn-retour-header').click();
    await expect(page.getByTestId('drawer-modules')).toHaveCount(0);
    await expect(page.getByTestId('espace-module3')).toBeVisible();
    await page.getByTestId('btn-retour-header').click();
    await expect(page.getByTestId('accueil')).toBeVisible();
    await expect(page.getByTestId('btn-retour-header')).toHaveCount(0);
  });
});
