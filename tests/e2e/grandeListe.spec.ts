import { expect, test, type Page } from '@playwright/test';
import { creerProprietaire } from './shellHelpers';

const NOMBRE = 5000;

/** Writes NOMBRE ceremonies straight into the browser database, budgets 1 000 to 5 000 000 FCFA. */
async function avecCinqMilleCeremonies(page: Page) {
  await creerProprietaire(page);
  await page.evaluate(async (nombre) => {
    const base = await new Promise<IDBDatabase>((ok, ko) => {
      const ouverture = indexedDB.open('vontar_com_vontar_orvanel');
      ouverture.onsuccess = () => ok(ouverture.result);
      ouverture.onerror = () => ko(ouverture.error);
    });
    const transaction = base.transaction('ceremonies_mariage', 'readwrite');
    const store = transaction.objectStore('ceremonies_mariage');
    for (let i = 1; i <= nombre; i += 1) {
      const numero = String(i).padStart(5, '0');
      const horodatage = new Date(Date.UTC(2026, 10, 1) + i * 1000).toISOString();
      store.put({
        id: `ceremonie-${numero}`,
        op_uuid: `op-${numero}`,
        version_enregistrement: 1,
        cree_le: horodatage,
        modifie_le: horodatage,
        est_exemple: false,
        est_formation: false,
        code_ceremonie: `CER-${numero}`,
        intitule_etape: `Étape ${numero}`,
        type_ceremonie: 'Mariage civil / Mairie',
        lieu_salle: 'Mairie de Bacongo',
        date_evenement: '14/02/2027',
        responsable_comite: 'Oncle Albert',
        // Spread so that the biggest budget is neither the first nor the last record written.
        montant_attendu: ((i * 7919) % nombre) * 1000 + 1000,
        montant_verse: 0,
        reste_a_payer: ((i * 7919) % nombre) * 1000 + 1000,
        statut: 'Confirmé',
      });
    }
    await new Promise<void>((ok, ko) => {
      transaction.oncomplete = () => ok();
      transaction.onerror = () => ko(transaction.error);
    });
    base.close();
  }, NOMBRE);
  await page.reload();
  await expect(page.getByTestId('accueil')).toBeVisible({ timeout: 20_000 });
}

async function jusquEnBas(page: Page) {
  // Several steps: each drawn window is measured before the next jump.
  for (let i = 0; i < 4; i += 1) {
    await page.evaluate(() => window.scrollTo(0, document.documentElement.scrollHeight));
    await page.waitForTimeout(100);
  }
}

function ligneNumero(page: Page, index: number) {
  return page.getByTestId('liste-module1').locator(`tbody tr[aria-rowindex="${index + 1}"]`);
}

function budgetBureau(page: Page, index: number) {
  return ligneNumero(page, index).locator('td[data-cell-key$="::montant_attendu"]');
}

test.describe('a list of 5,000 records on a desktop screen', () => {
  test.use({ viewport: { width: 1280, height: 800 } });

  test('draws only the rows in view, yet scrolls, searches, sorts and selects across all of them', async ({ page }) => {
    test.setTimeout(90_000);
    await avecCinqMilleCeremonies(page);
    await page.getByTestId('nav-module1').click();
    const liste = page.getByTestId('liste-module1');
    await expect(page.getByTestId('compte-liste-module1')).toHaveText(`${NOMBRE} éléments`);
    await expect(liste).toHaveAttribute('aria-rowcount', String(NOMBRE + 1));
    expect(await liste.locator('tbody tr[aria-rowindex]').count()).toBeLessThan(100);

    // The biggest budget ends the list once sorted by budget.
    await liste.locator('thead th', { hasText: 'Budget prévu' }).click();
    await jusquEnBas(page);
    await expect(budgetBureau(page, NOMBRE)).toHaveText(/^5\s000\s000 FCFA$/);
    await expect(ligneNumero(page, NOMBRE)).toBeInViewport();
    await page.evaluate(() => window.scrollTo(0, 0));
    await expect(budgetBureau(page, 1)).toHaveText(/^1\s000 FCFA$/);

    await page.getByTestId('recherche-module1').fill('CER-0499');
    await expect(page.getByTestId('compte-liste-module1')).toHaveText('10 éléments');
    await expect(liste.locator('tbody tr[aria-rowindex]')).toHaveCount(10);
    await page.getByTestId('recherche-module1').fill('');
    await expect(page.getByTestId('compte-liste-module1')).toHaveText(`${NOMBRE} éléments`);

    await liste.getByRole('checkbox', { name: 'Tout sélectionner' }).check();
    await expect(page.getByTestId('barre-selection-module1')).toContainText(`${NOMBRE} sélectionné(s)`);
    await page.getByTestId('supprimer-selection-module1').click();
    await expect(page.getByTestId('modal-suppression')).toContainText(`${NOMBRE} élément(s) sélectionné(s)`);
    await page.getByTestId('annuler-suppression').click();
  });
});

test.describe('a list of 5,000 records on a phone screen', () => {
  test.use({ viewport: { width: 390, height: 844 } });

  test('the compact table totals every record and its last row holds the extreme value', async ({ page }) => {
    test.setTimeout(90_000);
    await avecCinqMilleCeremonies(page);
    await page.getByTestId('bas-module1').click();
    const liste = page.getByTestId('liste-module1');
    await expect(liste).toHaveAttribute('data-mobile-table', '1');
    await expect(page.getByTestId('ligne-totaux-module1')).toContainText(`Total (${NOMBRE})`);
    expect(await liste.locator('tbody tr[aria-rowindex]').count()).toBeLessThan(100);

    await liste.locator('thead th', { hasText: 'Budget' }).click();
    await liste.locator('thead th', { hasText: 'Budget' }).click();
    await jusquEnBas(page);
    // Descending: the smallest budget comes last.
    await expect(ligneNumero(page, NOMBRE).locator('.vontar-montant-mob')).toHaveText(/^1\s000 FCFA$/);
    await expect(ligneNumero(page, NOMBRE)).toBeInViewport();
    await expect(page.getByTestId('ligne-totaux-module1')).toBeInViewport();
  });
});
