import { readFileSync } from 'node:fs';
import { expect, test, type Page } from '@playwright/test';
import { cleDuLancement, DOCUMENTS } from './hoteNavigateur';
import { creerProprietaire } from './shellHelpers';
import { suivreTravailleurs } from './travailleursPage';

function lignes(page: Page) {
  return page.getByTestId('liste-module2').locator('tbody tr');
}

/** Chooses a file through the "Importer CSV" button and its file chooser, as a user does. */
async function importer(page: Page, fichier: { name: string; mimeType: string; buffer: Buffer } | string) {
  const choix = page.waitForEvent('filechooser');
  await page.getByTestId('csv-import-module2').click();
  await (await choix).setFiles(fichier);
}

test.describe('on a desktop screen', () => {
  test.use({ viewport: { width: 1280, height: 800 } });

  test('guests exported to a CSV file on the host, then imported from files chosen through the file input', async ({ page }) => {
    test.setTimeout(60_000);
    const travailleurs = suivreTravailleurs(page);
    // With the launch key the page reaches the host, which saves the export into the Documents folder.
    await page.goto(`/#cle=${cleDuLancement()}`);
    await creerProprietaire(page);
    await page.getByTestId('charger-exemples-accueil').click();
    await page.getByTestId('acces-module2').click();
    await expect(lignes(page)).toHaveCount(3);

    const outils = page.getByTestId('outils-module2').locator('button');
    await expect(outils.nth(0)).toHaveAttribute('data-testid', 'csv-import-module2');
    await expect(outils.nth(1)).toHaveAttribute('data-testid', 'csv-export-module2');

    // A spreadsheet's file: amounts with a no-break space and a decimal comma, a quoted semicolon.
    const fichier = {
      name: 'invites.csv',
      mimeType: 'text/csv',
      buffer: Buffer.from(
        '\uFEFFNom invité / Couple;Nombre places;Coût couvert;Placement et préférences\r\n' +
          'Famille Loemba;4;12\u00A0500;"Table 3; près de l\'estrade"\r\n' +
          'Couple Itoua;2;7 500,5;\r\n',
        'utf8',
      ),
    };
    await importer(page, fichier);
    const message = page.getByTestId('message-info-module');
    await expect(message).toContainText('2 ligne(s) importée(s) depuis le fichier CSV.');
    await expect(lignes(page)).toHaveCount(5);
    await expect(page.getByTestId('liste-module2')).toContainText('Famille Loemba');

    // The same file chosen again is imported again.
    await importer(page, fichier);
    await expect(lignes(page)).toHaveCount(7);

    await page.getByTestId('csv-export-module2').click();
    await expect(message).toContainText('7 ligne(s) CSV exportée(s). Fichier enregistré dans : ');
    const chemin = /Fichier enregistré dans : (.+\.csv)/.exec((await message.textContent()) ?? '')?.[1] ?? '';
    expect(chemin).toMatch(new RegExp(`^${DOCUMENTS}/VONTAR Orvanel Pro/module2-\\d{2}-\\d{2}-\\d{4}\\.csv$`));
    const texte = readFileSync(chemin, 'utf8');
    expect(texte.startsWith('\uFEFFN° carton;Code étape;Nom invité / Couple;')).toBe(true);
    expect(texte.split('\r\n')).toHaveLength(8);
    expect(texte).toContain(';Famille Loemba;');
    expect(texte).toContain(';4;12500;50000;');
    expect(texte).toContain(';"Table 3; près de l\'estrade"');

    // The exported file read back into the module doubles it.
    await importer(page, chemin);
    await expect(message).toContainText('7 ligne(s) importée(s) depuis le fichier CSV.');
    await expect(lignes(page)).toHaveCount(14);
    // Every file was cut into cells by the CSV worker, started once.
    expect(travailleurs.demarres).toEqual([expect.stringMatching(/^\/assets\/travailleurCsv-[\w-]+\.js$/)]);
    expect(travailleurs.termines).toEqual([]);
  });
});

test.describe('on a phone', () => {
  test.use({ viewport: { width: 390, height: 800 } });

  test('the CSV tools open the tools panel, and the export closes it and downloads the file', async ({ page }) => {
    await creerProprietaire(page);
    await page.getByTestId('charger-exemples-accueil').click();
    await page.getByTestId('acces-module2').click();
    // The module may open while the samples are still being written: the export waits for all three.
    await expect(page.getByTestId('compte-liste-module2')).toHaveText('3 éléments (exemples)');
    await expect(page.getByTestId('csv-export-module2')).toBeHidden();

    await page.getByTestId('btn-outils-mobile').click();
    const outils = page.getByTestId('outils-module2').locator('button');
    await expect(outils.nth(0)).toHaveText('Importer CSV');
    await expect(outils.nth(1)).toHaveText('CSV');
    const telechargement = page.waitForEvent('download');
    await outils.nth(1).click();
    expect((await telechargement).suggestedFilename()).toMatch(/^module2-\d{2}-\d{2}-\d{4}\.csv$/);
    await expect(page.getByTestId('btn-outils-mobile')).toHaveText('Outils ▾');
    await expect(page.getByTestId('message-info-module')).toContainText('3 ligne(s) CSV exportée(s). Fichier « module2-');
  });
});
