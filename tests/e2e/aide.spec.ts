import { expect, test, type Page } from '@playwright/test';
import { capture as captureBrute, creerProprietaire } from './shellHelpers';

/** A capture taken once the theme's colour transitions have finished, so it shows the real colours. */
async function capture(page: Page, nom: string) {
  await page.waitForFunction(() => document.getAnimations().every((animation) => animation.playState !== 'running'));
  await captureBrute(page, nom);
}

test.use({ viewport: { width: 1280, height: 800 } });

test('the help lists the five modules and opens one; the about screen shows the version', async ({ page }) => {
  await creerProprietaire(page);

  await page.getByTestId('nav-aide').click();
  const aide = page.getByTestId('ecran-aide');
  await expect(aide).toBeVisible();
  await expect(aide).toContainText('Aide interactive hors ligne — VONTAR Orvanel Pro');
  await expect(page.getByTestId('aide-page-demarrage')).toContainText('Travail 100 % hors ligne et données locales');
  const sujets = aide.locator('[data-testid^="aide-sujet-module"]');
  await expect(sujets).toHaveCount(5);
  await expect(sujets).toHaveText(['Cérémonies', 'Invités', 'Prestataires', 'Dot & Achats', 'Budget']);
  await capture(page, 'aide-bureau');

  await page.getByTestId('aide-sujet-module1').click();
  await expect(page.getByTestId('aide-sujet-module1')).toHaveAttribute('aria-pressed', 'true');
  const pageModule = page.getByTestId('aide-page-module1');
  await expect(pageModule).toContainText(
    'Objet géré : Cérémonie mariage · Document associé : Programme officiel et rétroplanning du mariage A4.',
  );
  await expect(pageModule).toContainText('Intitulé cérémonie');
  await capture(page, 'aide-module-bureau');
  await page.getByTestId('bouton-theme').click();
  await expect(page.locator('html')).toHaveAttribute('data-theme', 'sombre');
  await capture(page, 'aide-module-bureau-sombre');

  await page.getByTestId('aide-ouvrir-module').click();
  await expect(page.getByTestId('espace-module1')).toBeVisible();

  await page.getByTestId('nav-apropos').click();
  const apropos = page.getByTestId('ecran-apropos');
  await expect(apropos).toBeVisible();
  await expect(page.getByTestId('apropos-version')).toHaveText('Version publique 1.0.1');
  await expect(apropos).toContainText("Préparation complète et 100 % hors ligne d'un mariage");
  // The maker's address is shown, never followed inside the application window.
  await expect(page.getByTestId('apropos-site')).toHaveText('https://www.vontar.example/');
  await expect(apropos.locator('a')).toHaveCount(0);
  await capture(page, 'apropos-bureau-sombre');

  await page.getByTestId('bouton-theme').click();
  await expect(page.locator('html')).toHaveAttribute('data-theme', 'clair');
  await page.setViewportSize({ width: 390, height: 844 });
  await capture(page, 'apropos-telephone');
  await page.getByTestId('bouton-menu-mobile').click();
  await page.getByTestId('drawer-aide').click();
  await expect(page.getByTestId('ecran-aide')).toBeVisible();
  await page.getByTestId('aide-sujet-module2').click();
  await expect(page.getByTestId('aide-page-module2')).toBeVisible();
  await capture(page, 'aide-module-telephone');
  await page.getByTestId('bouton-menu-mobile').click();
  await page.getByTestId('drawer-theme').click();
  await expect(page.locator('html')).toHaveAttribute('data-theme', 'sombre');
  await capture(page, 'aide-module-telephone-sombre');
});
