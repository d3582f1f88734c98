import { createDecipheriv, pbkdf2Sync } from 'node:crypto';
import { readFileSync } from 'node:fs';
import { expect, test } from '@playwright/test';
import { cleDuLancement, DOCUMENTS } from './hoteNavigateur';
import { capture, creerProprietaire } from './shellHelpers';
import { suivreTravailleurs } from './travailleursPage';

/** Node's own reading of the file, from the file format alone. */
function dechiffrer(texte: string, phrase: string): Record<string, unknown> {
  const e = JSON.parse(texte) as { iterations: number; sel: number[]; iv: number[]; donnees: number[] };
  const cle = pbkdf2Sync(Buffer.from(phrase, 'utf8'), Buffer.from(e.sel), e.iterations, 32, 'sha256');
  const donnees = Buffer.from(e.donnees);
  const d = createDecipheriv('aes-256-gcm', cle, Buffer.from(e.iv));
  d.setAuthTag(donnees.subarray(donnees.length - 16));
  return JSON.parse(Buffer.concat([d.update(donnees.subarray(0, donnees.length - 16)), d.final()]).toString('utf8'));
}

test('an encrypted backup is saved through the host, then restored through the dialog', async ({ page }) => {
  test.setTimeout(90_000);
  const travailleurs = suivreTravailleurs(page);
  // With the launch key the page reaches the host, which writes into the Documents folder.
  await page.goto(`/#cle=${cleDuLancement()}`);
  await creerProprietaire(page);
  await page.getByTestId('bouton-parametres').click();
  await page.getByTestId('btn-generer-exemples').click();
  await expect(page.getByTestId('message-parametres')).toContainText('15 exemples créés.');
  // The buttons sit at the bottom of the settings, the message card at the top: it comes into view.
  await expect(page.getByTestId('message-parametres')).toBeInViewport();

  await page.getByTestId('btn-exporter-sauvegarde').click();
  const dialogue = page.getByRole('dialog', { name: 'Sauvegarde chiffrée AES-256-GCM' });
  await expect(dialogue).toContainText('Exporter une sauvegarde chiffrée');
  await page.getByTestId('input-phrase-sauvegarde').fill('abcde');
  await page.getByTestId('confirmer-sauvegarde').click();
  await expect(page.getByTestId('etat-sauvegarde')).toHaveText('La phrase secrète doit contenir au moins 6 caractères.');
  // A tablet turned across the phone threshold keeps the dialog open, with what was typed.
  const vue = page.viewportSize()!;
  await page.setViewportSize({ width: 600, height: vue.height });
  await expect(page.getByTestId('etat-sauvegarde')).toHaveText('La phrase secrète doit contenir au moins 6 caractères.');
  await expect(page.getByTestId('input-phrase-sauvegarde')).toHaveValue('abcde');
  await page.setViewportSize(vue);
  await capture(page, 'sauvegarde-dialogue');
  await page.getByTestId('input-phrase-sauvegarde').fill('Mariage 2027 !');
  await expect(page.getByTestId('etat-sauvegarde')).toHaveText('');
  await page.getByTestId('confirmer-sauvegarde').click();
  await expect(dialogue).toHaveCount(0, { timeout: 30_000 });
  const message = page.getByTestId('message-parametres');
  await expect(message).toContainText('Sauvegarde chiffrée AES-256-GCM créée. Fichier enregistré dans : ');
  await expect(message).toBeInViewport();
  const chemin = /Fichier enregistré dans : (.+\.vontar\.json)/.exec((await message.textContent()) ?? '')?.[1] ?? '';
  expect(chemin.startsWith(`${DOCUMENTS}/VONTAR Orvanel Pro/qzv-sauvegarde-`)).toBe(true);
  const texte = readFileSync(chemin, 'utf8');
  expect(texte).toMatch(/^{\n {2}"version": 1,\n {2}"algorithme": "AES-256-GCM",/);
  const contenu = dechiffrer(texte, 'Mariage 2027 !');
  expect(Object.keys(contenu)).toEqual([
    'application',
    'exporte_le',
    'structure',
    'ceremonies_mariage',
    'invites_tables',
    'prestataires_mariage',
    'dot_logistique',
    'budget_mariage',
  ]);
  expect((contenu['structure'] as { nomOrganisme: string }).nomOrganisme).toBe('Mariage Mireille & Junior');

  await page.getByTestId('btn-effacer-exemples').click();
  await expect(message).toContainText('15 exemples supprimés');

  await page.getByTestId('fichier-sauvegarde').setInputFiles(chemin);
  await expect(dialogue).toContainText('Restaurer une sauvegarde chiffrée');
  await page.getByTestId('input-phrase-sauvegarde').fill('mauvaise phrase');
  await page.getByTestId('confirmer-sauvegarde').click();
  await expect(page.getByTestId('etat-sauvegarde')).toHaveText('Phrase secrète incorrecte ou fichier de sauvegarde invalide.', {
    timeout: 30_000,
  });
  await page.getByTestId('input-phrase-sauvegarde').fill('Mariage 2027 !');
  await page.getByTestId('confirmer-sauvegarde').click();
  await expect(message).toContainText('Sauvegarde restaurée : 5 module(s), 15 fiche(s).', { timeout: 30_000 });
  await capture(page, 'sauvegarde-restauree');
  await expect(dialogue).toHaveCount(0);
  // The file was made, read and written by the backup worker, started once for both.
  expect(travailleurs.demarres).toEqual([expect.stringMatching(/^\/assets\/travailleurSauvegarde-[\w-]+\.js$/)]);
  expect(travailleurs.termines).toEqual([]);

  await page.getByTestId('nav-accueil').click();
  await expect(page.getByTestId('kpi-total-fiches')).toHaveText('15');
  await page.getByTestId('nav-journal').click();
  await expect(page.getByTestId('ecran-journal')).toContainText('RESTAURATION_SAUVEGARDE');
});

test('an identity saved right after a restore keeps the restored fields, except the one changed', async ({ page }) => {
  test.setTimeout(90_000);
  await page.goto(`/#cle=${cleDuLancement()}`);
  await creerProprietaire(page);
  await page.getByTestId('bouton-parametres').click();
  const message = page.getByTestId('message-parametres');
  const dialogue = page.getByRole('dialog', { name: 'Sauvegarde chiffrée AES-256-GCM' });
  const nom = page.getByTestId('param-nom-org');
  const signataire = page.getByTestId('param-signataire');
  const ville = page.getByTestId('param-ville');

  await page.getByTestId('btn-exporter-sauvegarde').click();
  await page.getByTestId('input-phrase-sauvegarde').fill('Mariage 2027 !');
  await page.getByTestId('confirmer-sauvegarde').click();
  await expect(dialogue).toHaveCount(0, { timeout: 30_000 });
  const chemin = /Fichier enregistré dans : (.+\.vontar\.json)/.exec((await message.textContent()) ?? '')?.[1] ?? '';
  expect(chemin).not.toBe('');

  // The identity changes after the backup, in the same visit of the screen.
  await nom.fill('Comité Itoua');
  await signataire.fill('Junior Itoua');
  await page.getByTestId('btn-sauver-structure').click();
  await expect(message).toContainText('Identité et préférences documentaires enregistrées.');

  await page.getByTestId('fichier-sauvegarde').setInputFiles(chemin);
  await page.getByTestId('input-phrase-sauvegarde').fill('Mariage 2027 !');
  await page.getByTestId('confirmer-sauvegarde').click();
  await expect(message).toContainText('Sauvegarde restaurée', { timeout: 30_000 });
  await expect(nom).toHaveValue('Mariage Mireille & Junior');
  await expect(signataire).toHaveValue('Mireille Ngoma');

  await ville.fill('Owando');
  await page.getByTestId('btn-sauver-structure').click();
  await expect(message).toContainText('Identité et préférences documentaires enregistrées.');
  await expect(nom).toHaveValue('Mariage Mireille & Junior');

  // What is stored, read again from the database after a reload.
  await page.reload();
  await expect(page.getByTestId('accueil')).toBeVisible({ timeout: 20_000 });
  await page.getByTestId('bouton-parametres').click();
  await expect(nom).toHaveValue('Mariage Mireille & Junior');
  await expect(signataire).toHaveValue('Mireille Ngoma');
  await expect(ville).toHaveValue('Owando');
});
