import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { expect, test, type Page } from '@playwright/test';
import { cleDuLancement, DOCUMENTS } from './hoteNavigateur';
import { capture, creerProprietaire } from './shellHelpers';

/** Answers the five questions of the open evaluation: option `choix[i]` for question i + 1. */
async function repondre(page: Page, choix: number[]) {
  for (const [i, option] of choix.entries()) await page.getByTestId(`reponse-q${i + 1}-${option}`).check();
}

// The right answers are options 0, 1, 1, 0, 1 in every module.
const TOUT_JUSTE = [0, 1, 1, 0, 1];

test.describe('the training course on the real host', () => {
  test.use({ viewport: { width: 1280, height: 800 } });

  test('an evaluation passed at 16/20, its certificate saved in the Documents folder, then practice in training mode', async ({
    page,
  }) => {
    test.setTimeout(90_000);
    await page.goto(`/#cle=${cleDuLancement()}`);
    await creerProprietaire(page);
    await page.getByTestId('nav-formation').click();
    const ecran = page.getByTestId('ecran-formation');
    await expect(ecran).toContainText(
      'Apprenant : Mireille Ngoma · Progression : 0 module(s) réussi(s) sur 5 (seuil de réussite : 14/20).',
    );
    await expect(page.getByTestId('badge-formation-module1')).toHaveText('À commencer');
    await capture(page, 'formation-bureau');

    await page.getByTestId('evaluer-module1').click();
    await expect(page.getByTestId('quiz-formation')).toContainText(
      'Évaluation vérifiée — Cérémonies et rétroplanning (notée sur 20)',
    );
    await repondre(page, TOUT_JUSTE.slice(0, 4));
    await page.getByTestId('soumettre-quiz-formation').click();
    const message = page.getByTestId('message-formation');
    await expect(message).toContainText("Répondez à l'ensemble des 5 questions avant de valider votre évaluation.");
    // The last answer wrong: 4/5.
    await page.getByTestId('reponse-q5-2').check();
    await page.getByTestId('soumettre-quiz-formation').click();
    await expect(message).toContainText(
      'Évaluation réussie pour « Cérémonies et rétroplanning » : 16/20 (4/5 bonnes réponses). Certificat officiel débloqué !',
    );
    await expect(page.getByTestId('quiz-formation')).toHaveCount(0);
    await expect(page.getByTestId('badge-formation-module1')).toHaveText('Réussi');
    await expect(page.getByTestId('note-formation-module1')).toHaveText('16/20');
    await expect(ecran).toContainText('Progression : 1 module(s) réussi(s) sur 5');

    await page.getByTestId('certificat-module1').click();
    const apercu = page.getByRole('dialog', { name: 'Titre officiel VONTAR' });
    await expect(apercu).toContainText('Certificat de réussite VONTAR');
    await expect(apercu).toContainText('avec la note vérifiée de 16/20.');
    await expect(apercu).toContainText(/Réf\. : CERT-QZV-MODULE1-\d{4}/);
    await capture(page, 'formation-apercu-certificat');
    await page.getByTestId('telecharger-titre-pdf').click();
    await expect(message).toContainText('Fichier enregistré dans : ', { timeout: 30_000 });
    const chemin = /Fichier enregistré dans : (.+\.pdf)/.exec((await message.textContent()) ?? '')?.[1] ?? '';
    expect(chemin).toMatch(new RegExp(`^${DOCUMENTS}/VONTAR Orvanel Pro/Certificat-VONTAR-CERT-QZV-MODULE1-\\d{4}\\.pdf$`));
    expect(existsSync(chemin)).toBe(true);
    const texte = execFileSync('pdftotext', [chemin, '-'], { encoding: 'utf8' }).replace(/\s+/g, ' ');
    expect(texte).toContain('Décerné à Mireille Ngoma');
    expect(texte).toContain('avec la note vérifiée de 16/20 (seuil requis : 14/20).');
    expect(texte).toContain('Fait à Brazzaville, le ');

    // A second, lower attempt keeps the certificate.
    await page.getByTestId('evaluer-module1').click();
    await repondre(page, [0, 1, 0, 2, 0]);
    await page.getByTestId('soumettre-quiz-formation').click();
    await expect(message).toContainText(
      'Note obtenue : 8/20 (2/5). Le seuil requis est de 14/20 — relisez le guide et réessayez.',
    );
    await expect(page.getByTestId('note-formation-module1')).toHaveText('16/20');

    await page.getByTestId('pratiquer-module2').click();
    await expect(page.getByTestId('banniere-formation')).toBeVisible();
    await expect(page.getByTestId('liste-vide-module2')).toBeVisible();
  });
});

test.describe('the training screen on a phone', () => {
  test.use({ viewport: { width: 390, height: 844 } });

  test('cards and the evaluation fit the narrow screen', async ({ page }) => {
    await creerProprietaire(page);
    await page.getByTestId('btn-nav-plus').click();
    await page.getByTestId('plus-formation').click();
    await expect(page.getByTestId('ecran-formation')).toBeVisible();
    await page.getByTestId('evaluer-module3').click();
    await expect(page.getByTestId('quiz-formation')).toBeVisible();
    await expect(page.getByTestId('quiz-formation')).toBeInViewport();
    // Nothing wider than the screen.
    expect(await page.evaluate(() => document.documentElement.scrollWidth)).toBeLessThanOrEqual(390);
    await capture(page, 'formation-telephone');
    await repondre(page, TOUT_JUSTE);
    await page.getByTestId('soumettre-quiz-formation').click();
    await page.getByTestId('certificat-module3').click();
    await expect(page.getByRole('dialog', { name: 'Titre officiel VONTAR' })).toContainText('avec la note vérifiée de 20/20.');
    expect(await page.evaluate(() => document.documentElement.scrollWidth)).toBeLessThanOrEqual(390);
    await capture(page, 'formation-telephone-certificat');
  });
});
