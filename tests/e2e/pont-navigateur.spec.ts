import { existsSync, readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { expect, test } from '@playwright/test';
import { cleDuLancement, DOCUMENTS } from './hoteNavigateur';

const ORIGINE = 'http://127.0.0.1:47819';
const enregistrement = (nomFichier: string, contenuBase64: string) => ({
  commande: 'enregistrer_fichier_local',
  arguments: { dossierApp: 'VONTAR Orvanel Pro', nomFichier, contenuBase64, ouvrirApres: false },
});

test('the owner page saves a file through the host bridge, and keeps its key across a reload', async ({ page }) => {
  await page.goto(`/#cle=${cleDuLancement()}`);
  await expect(page.locator('#racine')).toContainText('VONTAR Orvanel Pro');
  await expect.poll(() => page.url()).toBe(`${ORIGINE}/`);

  // Every byte value, so that the base64 path is checked end to end.
  const octets = Buffer.from(Array.from({ length: 256 }, (_, i) => i));
  const chemin = await page.evaluate(
    (b64) =>
      (
        window as unknown as { vontarHote: { core: { invoke: (c: string, a: object) => Promise<string> } } }
      ).vontarHote.core.invoke('enregistrer_fichier_local', {
        dossierApp: 'VONTAR Orvanel Pro',
        nomFichier: 'Liste des invités.pdf',
        contenuBase64: b64,
        ouvrirApres: false,
      }),
    octets.toString('base64'),
  );
  const attendu = resolve(DOCUMENTS, 'VONTAR Orvanel Pro', 'Liste des invit_s.pdf');
  expect(chemin).toBe(attendu);
  expect(readFileSync(attendu).equals(octets)).toBe(true);

  await page.reload();
  const refus = await page.evaluate(() =>
    (window as unknown as { __VONTAR_PONT__: { invoke: (c: string, a: object) => Promise<unknown> } }).__VONTAR_PONT__
      .invoke('ouvrir_url_externe', { url: 'HTTPS://wa.me/242061234567' })
      .then(
        () => 'accepté',
        (e: unknown) => e,
      ),
  );
  expect(refus).toBe("Seule l'ouverture volontaire de WhatsApp est autorisée.");
});

test('a page opened without the key has no bridge', async ({ page }) => {
  await page.goto('/');
  await expect(page.locator('#racine')).toContainText('VONTAR Orvanel Pro');
  expect(await page.evaluate(() => 'vontarHote' in window || '__VONTAR_PONT__' in window)).toBe(false);
});

test('the bridge refuses calls without the key or from another origin', async ({ request }) => {
  const cle = cleDuLancement();
  const cas: { nom: string; entetes: Record<string, string>; erreur: RegExp }[] = [
    { nom: 'sans-cle.txt', entetes: { Origin: ORIGINE }, erreur: /clé de session absente ou incorrecte/ },
    { nom: 'mauvaise-cle.txt', entetes: { Origin: ORIGINE, 'X-Vontar-Cle': 'f'.repeat(64) }, erreur: /clé de session/ },
    { nom: 'origine.txt', entetes: { Origin: 'http://evil.example', 'X-Vontar-Cle': cle }, erreur: /origine non autorisée/ },
    { nom: 'sans-origine.txt', entetes: { 'X-Vontar-Cle': cle }, erreur: /origine non autorisée/ },
  ];
  for (const { nom, entetes, erreur } of cas) {
    const reponse = await request.post('/vontar-pont/invoquer', { headers: entetes, data: enregistrement(nom, 'QUJD') });
    expect(reponse.status(), nom).toBe(403);
    expect((await reponse.json()).erreur, nom).toMatch(erreur);
    expect(existsSync(resolve(DOCUMENTS, 'VONTAR Orvanel Pro', nom)), nom).toBe(false);
  }
  const accepte = await request.post('/vontar-pont/invoquer', {
    headers: { Origin: ORIGINE, 'X-Vontar-Cle': cle },
    data: enregistrement('accepte.txt', 'QUJD'),
  });
  expect(accepte.status()).toBe(200);
  expect(readFileSync(resolve(DOCUMENTS, 'VONTAR Orvanel Pro', 'accepte.txt'), 'utf8')).toBe('ABC');
});

test('another site open in the same browser cannot make the host save a file', async ({ page, context }) => {
  // A page of another origin that even knows the key: its call needs a CORS preflight, which
  // the host never grants, and its plain form-like post carries no key.
  await context.route('http://127.0.0.2:47899/', (route) =>
    route.fulfill({ contentType: 'text/html', body: '<p>autre site</p>' }),
  );
  await page.goto('http://127.0.0.2:47899/');
  const essais = await page.evaluate(
    async ([cle, avecCle, sansCle]) => {
      const appel = (nom: string) =>
        JSON.stringify({
          commande: 'enregistrer_fichier_local',
          arguments: { dossierApp: 'VONTAR Orvanel Pro', nomFichier: nom, contenuBase64: 'QUJD', ouvrirApres: false },
        });
      const resultats: string[] = [];
      try {
        const r = await fetch('http://127.0.0.1:47819/vontar-pont/invoquer', {
          method: 'POST',
          headers: { 'X-Vontar-Cle': cle!, 'Content-Type': 'application/json' },
          body: appel(avecCle!),
        });
        resultats.push(`lu ${r.status}`);
      } catch {
        resultats.push('bloqué');
      }
      await fetch('http://127.0.0.1:47819/vontar-pont/invoquer', {
        method: 'POST',
        mode: 'no-cors',
        headers: { 'Content-Type': 'text/plain' },
        body: appel(sansCle!),
      }).catch(() => undefined);
      return resultats;
    },
    [cleDuLancement(), 'etranger-avec-cle.txt', 'etranger-sans-cle.txt'],
  );
  expect(essais).toEqual(['bloqué']);
  for (const nom of ['etranger-avec-cle.txt', 'etranger-sans-cle.txt']) {
    expect(existsSync(resolve(DOCUMENTS, 'VONTAR Orvanel Pro', nom)), nom).toBe(false);
  }
});
