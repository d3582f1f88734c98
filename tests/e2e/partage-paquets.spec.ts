import { readFileSync } from 'node:fs';
import { expect, test, type Page } from '@playwright/test';
import { DOCUMENTS } from './hoteNavigateur';
import { ajouterInvite, ligne, lignes, ouvrirEquipe, ouvrirModule, ouvrirProprietaire, renommerInvite } from './partageHelpers';

/** Exports a sync package from the team screen; returns the saved file's path. */
async function exporter(page: Page, suppressions: number): Promise<string> {
  await ouvrirEquipe(page);
  await page.getByTestId('btn-exporter-paquet-sync').click();
  const message = page.getByTestId('message-equipe');
  await expect(message).toContainText(
    `Paquet de synchronisation exporté (incluant ${suppressions} suppression(s)). Fichier enregistré dans : `,
  );
  const chemin = /Fichier enregistré dans : (.+)$/.exec((await message.textContent()) ?? '')?.[1] ?? '';
  expect(chemin).toMatch(new RegExp(`^${DOCUMENTS}/VONTAR Orvanel Pro/sync-qzv-\\d+\\.json$`));
  return chemin;
}

async function importer(page: Page, chemin: string, attendu: string): Promise<void> {
  await ouvrirEquipe(page);
  await page.getByTestId('input-importer-paquet-sync').setInputFiles(chemin);
  await expect(page.getByTestId('message-equipe')).toHaveText(`Synchronisation : ${attendu}`);
}

async function version(page: Page, nom: string): Promise<string> {
  await ligne(page, 'module2', nom).getByRole('button', { name: 'Ouvrir' }).click();
  const texte = (await page.getByTestId('fiche-module2').textContent()) ?? '';
  await page.getByTestId('btn-retour-liste').click();
  return /Version (\d+)/.exec(texte)?.[1] ?? '';
}

async function renommer(page: Page, ancien: string, nouveau: string) {
  await renommerInvite(page, ancien, nouveau);
  await expect(page.getByTestId('message-info-module')).toContainText('Modifications enregistrées.');
}

// Two owner devices, A with the samples and B empty, for the whole file.
test.describe.configure({ mode: 'serial' });

let a: Page;
let b: Page;

test.beforeAll(async ({ browser }) => {
  a = await ouvrirProprietaire(browser);
  b = await ouvrirProprietaire(browser, { exemples: false });
});

test.afterAll(async () => {
  await a?.context().close();
  await b?.context().close();
});

test('a sync package carries added, newer and deleted records to another device, and a parallel edit to the conflict dialog', async () => {
  test.setTimeout(120_000);

  const premier = await exporter(a, 0);
  const paquet = JSON.parse(readFileSync(premier, 'utf8')) as { version_format: number; tables: Record<string, unknown[]> };
  expect(readFileSync(premier, 'utf8')).toMatch(/^{\n {2}"version_format": 1,\n/);
  expect(Object.values(paquet.tables).flat()).toHaveLength(15);
  await importer(b, premier, '15 ajouté(s), 0 mis à jour, 0 supprimé(s), 0 conflit(s) à arbitrer.');

  // A: one guest renamed, one renamed on both sides, one added, one budget line deleted. B: one guest renamed.
  await ouvrirModule(a, 'module2');
  await renommer(a, 'Couple Parrain M. & Mme Nkounkou', 'Nkounkou (appareil A)');
  await renommer(a, 'Délégation Collègues Direction Financière', 'Délégation (appareil A)');
  await ajouterInvite(a, 'Famille Bemba');
  await expect(a.getByTestId('message-info-module')).toContainText('Enregistrement créé avec succès.');
  await ouvrirModule(a, 'module5');
  const budget = lignes(a, 'module5');
  await expect(budget).toHaveCount(3);
  await budget.first().getByRole('checkbox').check();
  await a.getByTestId('supprimer-selection-module5').click();
  await a.getByTestId('confirmer-suppression').click();
  await expect(budget).toHaveCount(2);
  await ouvrirModule(b, 'module2');
  await renommer(b, 'Famille Moukoko (parents & aînés)', 'Moukoko (appareil B)');
  await renommer(b, 'Délégation Collègues Direction Financière', 'Délégation (appareil B)');

  const second = await exporter(a, 1);
  await importer(b, second, '1 ajouté(s), 1 mis à jour, 1 supprimé(s), 1 conflit(s) à arbitrer.');
  const dialogue = b.getByTestId('modal-conflits-sync');
  await expect(dialogue).toContainText('Conflit de synchronisation (1 restant)');
  await expect(dialogue).toContainText('Conflit paquet local (.json)');
  await expect(dialogue.locator('th')).toHaveText(['Champ', 'Ma version locale (v2)', 'Version distante / Maître (v2)']);
  await expect(dialogue.locator('tr', { hasText: 'Nom invité / Couple' }).locator('th, td')).toHaveText([
    'Nom invité / Couple',
    'Délégation (appareil B)',
    'Délégation (appareil A)',
  ]);
  await b.getByTestId('conflit-prendre-distant').click();
  await expect(dialogue).toHaveCount(0);
  await expect(b.getByTestId('message-equipe')).toHaveText(/^Conflit résolu sur .{10} \(version distante appliquée\)\.$/);

  // The newer record replaced B's, B's own newer edit stayed, the added one arrived as it was.
  await ouvrirModule(b, 'module2');
  await expect(lignes(b, 'module2')).toHaveCount(4);
  for (const [nom, attendue] of [
    ['Nkounkou (appareil A)', '2'],
    ['Moukoko (appareil B)', '2'],
    ['Délégation (appareil A)', '3'],
    ['Famille Bemba', '1'],
  ] as const) {
    expect(await version(b, nom), nom).toBe(attendue);
  }
  await ouvrirModule(b, 'module5');
  await expect(lignes(b, 'module5')).toHaveCount(2);

  // The same file again: everything in it is now the same or older, and the deletion is done.
  await importer(b, second, '0 ajouté(s), 0 mis à jour, 0 supprimé(s), 0 conflit(s) à arbitrer.');
  await expect(b.getByTestId('modal-conflits-sync')).toHaveCount(0);
});

test('keeping the local version of a package conflict writes it one version above both', async () => {
  await ouvrirModule(a, 'module2');
  await renommer(a, 'Famille Bemba', 'Bemba (appareil A)');
  await ouvrirModule(b, 'module2');
  await renommer(b, 'Famille Bemba', 'Bemba (appareil B)');
  await importer(b, await exporter(a, 1), '0 ajouté(s), 0 mis à jour, 0 supprimé(s), 1 conflit(s) à arbitrer.');
  await b.getByTestId('conflit-garder-local').click();
  await expect(b.getByTestId('modal-conflits-sync')).toHaveCount(0);
  await expect(b.getByTestId('message-equipe')).toHaveText(/^Conflit résolu sur .{10} \(version locale conservée\)\.$/);
  await ouvrirModule(b, 'module2');
  expect(await version(b, 'Bemba (appareil B)')).toBe('3');
});
