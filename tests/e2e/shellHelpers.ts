/** Steps shared by the end-to-end tests of the application frame. */
import { expect, type Page } from '@playwright/test';

export const PIN_PROPRIETAIRE = '246810';

/**
 * Runs the first-start assistant to the dashboard. `adresse` opens another address first, for
 * instance the one with the launch key that gives the page the host's bridge.
 */
export async function creerProprietaire(page: Page, options: { organisation?: string; adresse?: string } = {}) {
  await page.goto(options.adresse ?? '/');
  await page.getByTestId('champ-identifiant').fill('mireille');
  await page.getByTestId('champ-pin').fill(PIN_PROPRIETAIRE);
  await page.getByRole('button', { name: 'Configurer ma structure' }).click();
  await page.locator('#init-org').fill(options.organisation ?? 'Mariage Mireille & Junior');
  await page.locator('#init-sign').fill('Mireille Ngoma');
  await page.getByTestId('bouton-creer-proprietaire').click();
  await expect(page.getByTestId('accueil')).toBeVisible({ timeout: 20_000 });
}

export async function deverrouiller(page: Page, pin: string) {
  await page.getByTestId('login-pin').fill(pin);
  await page.getByTestId('bouton-deverrouiller').click();
}

/**
 * Adds an account straight into the browser database, hashed as the application hashes PINs,
 * standing in for the team screen that creates collaborators.
 */
export async function ajouterCompte(
  page: Page,
  compte: { identifiant: string; nomComplet: string; role: string | undefined; pin: string },
) {
  await page.evaluate(async ({ identifiant, nomComplet, role, pin }) => {
    const sel = crypto.getRandomValues(new Uint8Array(16));
    const hex = (octets: Uint8Array) => Array.from(octets, (o) => o.toString(16).padStart(2, '0')).join('');
    const cle = await crypto.subtle.importKey('raw', new TextEncoder().encode(pin), 'PBKDF2', false, ['deriveBits']);
    const bits = await crypto.subtle.deriveBits({ name: 'PBKDF2', hash: 'SHA-256', salt: sel, iterations: 600000 }, cle, 256);
    const enregistrement = {
      id: crypto.randomUUID(),
      identifiant,
      nom_affiche: identifiant,
      nom_complet: nomComplet,
      role,
      sel_hex: hex(sel),
      pin_hash_hex: hex(new Uint8Array(bits)),
      mot_de_passe_hash_hex: '',
      actif: true,
      premier_acces: false,
      telephone_whatsapp: '',
      cree_le: new Date().toISOString(),
    };
    await new Promise<void>((resolve, reject) => {
      const ouverture = indexedDB.open('vontar_com_vontar_orvanel');
      ouverture.onerror = () => reject(ouverture.error);
      ouverture.onsuccess = () => {
        const transaction = ouverture.result.transaction('comptes', 'readwrite');
        transaction.objectStore('comptes').put(enregistrement);
        transaction.oncomplete = () => {
          ouverture.result.close();
          resolve();
        };
        transaction.onerror = () => reject(transaction.error);
      };
    });
  }, compte);
}

/** Saves a full-page screenshot next to the test results (never committed). */
export async function capture(page: Page, nom: string) {
  await page.waitForFunction(() => Array.from(document.images).every((image) => image.complete));
  await page.screenshot({ path: `test-results/captures/${nom}.png`, fullPage: true });
}

/**
 * Stores ordinary records straight into a module's table of the browser database, standing in
 * for a long typing session; the workspace reads them when the module is opened next.
 */
export async function ajouterFiches(page: Page, table: string, fiches: readonly Record<string, unknown>[]) {
  await page.evaluate(
    async ({ table, fiches }) => {
      const maintenant = new Date().toISOString();
      await new Promise<void>((resolve, reject) => {
        const ouverture = indexedDB.open('vontar_com_vontar_orvanel');
        ouverture.onerror = () => reject(ouverture.error);
        ouverture.onsuccess = () => {
          const transaction = ouverture.result.transaction(table, 'readwrite');
          for (const fiche of fiches) {
            transaction.objectStore(table).put({
              id: crypto.randomUUID(),
              version_enregistrement: 1,
              cree_le: maintenant,
              modifie_le: maintenant,
              est_exemple: false,
              est_formation: false,
              ...fiche,
            });
          }
          transaction.oncomplete = () => {
            ouverture.result.close();
            resolve();
          };
          transaction.onerror = () => reject(transaction.error);
        };
      });
    },
    { table, fiches },
  );
}
