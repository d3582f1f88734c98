import { expect, test, type Page } from '@playwright/test';
import { creerProprietaire } from './shellHelpers';

const NOMBRE = 5000;
const FAMILLES = ['Mabiala', 'Ngoma', 'Bemba', 'Loemba', 'Okemba'];

/** Replaces every guest with NOMBRE generated ones, straight through IndexedDB. */
async function ecrireInvites(page: Page) {
  await page.evaluate(
    async ({ nombre, familles }) => {
      const base = await new Promise<IDBDatabase>((ok, ko) => {
        const ouverture = indexedDB.open('vontar_com_vontar_orvanel');
        ouverture.onsuccess = () => ok(ouverture.result);
        ouverture.onerror = () => ko(ouverture.error);
      });
      const transaction = base.transaction('invites_tables', 'readwrite');
      const store = transaction.objectStore('invites_tables');
      store.clear();
      for (let i = 1; i <= nombre; i += 1) {
        const numero = String(i).padStart(5, '0');
        const horodatage = new Date(Date.UTC(2026, 10, 1) + i * 1000).toISOString();
        store.put({
          id: `invite-${numero}`,
          op_uuid: `op-${numero}`,
          version_enregistrement: 1,
          cree_le: horodatage,
          modifie_le: horodatage,
          est_exemple: false,
          est_formation: false,
          reference_invite: `INV-${numero}`,
          code_ceremonie: 'CER-001',
          nom_invite: `Famille ${familles[i % familles.length]} ${numero}`,
          cote_famille: 'Famille Mariée',
          plan_table: `Table ${1 + (i % 120)}`,
          quantite: 1 + (i % 3),
          statut: 'Confirmé',
        });
      }
      await new Promise<void>((ok, ko) => {
        transaction.oncomplete = () => ok();
        transaction.onerror = () => ko(transaction.error);
      });
      base.close();
    },
    { nombre: NOMBRE, familles: FAMILLES },
  );
}

/** Whether the stored first screen of the guests describes the store as it is now. */
function premierEcranCourant(page: Page): Promise<boolean> {
  return page.evaluate(async (nombre) => {
    const base = await new Promise<IDBDatabase>((ok, ko) => {
      const ouverture = indexedDB.open('vontar_com_vontar_orvanel');
      ouverture.onsuccess = () => ok(ouverture.result);
      ouverture.onerror = () => ko(ouverture.error);
    });
    try {
      const transaction = base.transaction(['meta'], 'readonly');
      const lire = (cle: string) =>
        new Promise<{ valeur?: Record<string, unknown> } | undefined>((ok) => {
          const requete = transaction.objectStore('meta').get(cle);
          requete.onsuccess = () => ok(requete.result);
        });
      const [comptes, copie] = await Promise.all([lire('comptes_fiches'), lire('premier_ecran:invites_tables')]);
      const revision = (comptes?.valeur?.['invites_tables'] as { revision?: string } | undefined)?.revision;
      return copie?.valeur?.['total'] === nombre && copie.valeur['revision'] === revision;
    } finally {
      base.close();
    }
  }, NOMBRE);
}

test.describe('a list of 5,000 guests opened right after the program starts', () => {
  test.use({ viewport: { width: 1280, height: 800 } });

  test('shows its first rows and true count at once, and a search typed early gives the full result', async ({ page }) => {
    test.setTimeout(120_000);
    await creerProprietaire(page);
    await ecrireInvites(page);
    // The program reads the store in the background and keeps the list's first screen; records
    // written past it are counted again first, so it may take two starts.
    await expect(async () => {
      await page.reload();
      await expect(page.getByTestId('accueil')).toBeVisible({ timeout: 20_000 });
      await expect.poll(() => premierEcranCourant(page), { timeout: 10_000 }).toBe(true);
    }).toPass({ timeout: 60_000 });

    // The guests are opened as soon as the dashboard is there, from inside the page, and what the
    // list shows at its first frame with rows is noted there too.
    await page.addInitScript(() => {
      if (sessionStorage.getItem('ouvrirInvitesAuDemarrage') !== '1') return;
      sessionStorage.removeItem('ouvrirInvitesAuDemarrage');
      const w = window as unknown as { __premiereImage?: unknown };
      let ouvert = false;
      new MutationObserver((_, observateur) => {
        const entree = document.querySelector<HTMLElement>('[data-testid="nav-module2"]');
        if (!ouvert && entree && document.querySelector('[data-testid="accueil"]')) {
          ouvert = true;
          entree.click();
        }
        const ligne = document.querySelector('[data-testid="liste-module2"] tbody tr[aria-rowindex="2"]');
        if (!ligne) return;
        observateur.disconnect();
        w.__premiereImage = {
          compte: document.querySelector('[data-testid="compte-liste-module2"]')?.textContent,
          partielle: document.querySelector('[data-testid="liste-partielle-module2"]') !== null,
          premiereLigne: ligne.querySelector('td[data-cell-key]')?.getAttribute('data-cell-key'),
          lignes: document.querySelectorAll('[data-testid="liste-module2"] tbody tr[aria-rowindex]').length,
          toutSelectionnable: !document.querySelector<HTMLInputElement>('input[aria-label="Tout sélectionner"]')?.disabled,
        };
        // A search typed at once, before the whole list has arrived.
        const champ = document.querySelector<HTMLInputElement>('[data-testid="recherche-module2"]')!;
        Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value')!.set!.call(champ, 'ngoma');
        champ.dispatchEvent(new Event('input', { bubbles: true }));
      }).observe(document, { childList: true, subtree: true });
    });
    // A phone-speed processor, so that the whole read takes long enough to type into.
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 6 });
    await page.evaluate(() => sessionStorage.setItem('ouvrirInvitesAuDemarrage', '1'));
    await page.reload();

    await expect
      // The whole start runs at phone speed: on a loaded machine it takes a while.
      .poll(() => page.evaluate(() => (window as unknown as { __premiereImage?: unknown }).__premiereImage), {
        timeout: 60_000,
      })
      .toMatchObject({
        compte: `${NOMBRE} éléments`,
        partielle: true,
        toutSelectionnable: false,
      });
    const premiere = await page.evaluate(
      () => (window as unknown as { __premiereImage: { premiereLigne: string; lignes: number } }).__premiereImage,
    );
    expect(premiere.lignes).toBeGreaterThan(10);

    // Typed while only the first screen was known: once the list has arrived, every match.
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
    await expect(page.getByTestId('compte-liste-module2')).toHaveText(`${NOMBRE / FAMILLES.length} éléments`, {
      timeout: 30_000,
    });
    await expect(page.getByTestId('liste-partielle-module2')).toHaveCount(0);
    const liste = page.getByTestId('liste-module2');
    await expect(liste).toHaveAttribute('aria-rowcount', String(NOMBRE / FAMILLES.length + 1));
    await expect(liste.locator('tbody tr[aria-rowindex="2"]')).toContainText('Ngoma');

    // Back to the whole list: the row first shown is still the first, nothing moved under it.
    await page.getByTestId('recherche-module2').fill('');
    await expect(page.getByTestId('compte-liste-module2')).toHaveText(`${NOMBRE} éléments`);
    await expect(liste.locator('tbody tr[aria-rowindex="2"] td[data-cell-key]').first()).toHaveAttribute(
      'data-cell-key',
      premiere.premiereLigne,
    );
    await expect(page.getByRole('checkbox', { name: 'Tout sélectionner' })).toBeEnabled();
  });
});
