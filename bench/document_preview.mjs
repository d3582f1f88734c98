// A statement of 1,000 guests in Chromium on the real host in browser mode (not a test).
//   node bench/document_preview.mjs [host binary]        (default build/vontar-orvanel)
// From the guests list of 1,000 guests written straight into the browser database, it measures,
// from the click to the first frame painted after the result:
//   preview  the "Aperçu" tool, until the preview's first A4 sheet is shown;
//   pdf      the preview's "Enregistrer PDF", until the message reports the saved file: the
//            statement rendered to base64 by the PDF engine and written by the host. The first
//            one includes fetching and starting the engine (its two chunks), the next ones not.
//   longest  the longest task of the page's main thread while the PDF is made (Long Tasks API).
// With `--sans-travailleur` the page has no Worker, so the PDF is made on the main thread as it
// was before the PDF worker: the same bench gives the before and the after.
// Browser mode listens on the fixed port 47819: run it alone, or inside `unshare -n`.
import { statSync } from 'node:fs';
import { creerProprietaire, demarrerHote, ecrireInvites, lancerChromium, mediane, mesurer } from './hoteBanc.mjs';

const arguments_ = process.argv.slice(2);
const sansTravailleur = arguments_.includes('--sans-travailleur');
const hote = arguments_.find((a) => !a.startsWith('--')) ?? 'build/vontar-orvanel';
const NOMBRE = 1000;

const { adresse, arreter } = demarrerHote(hote);
const navigateur = await lancerChromium();
try {
  const page = await navigateur.newPage({ viewport: { width: 1280, height: 800 } });
  await page.addInitScript((sans) => {
    if (sans) delete window.Worker;
    window.__longues = [];
    new PerformanceObserver((liste) => window.__longues.push(...liste.getEntries().map((e) => e.duration))).observe({
      type: 'longtask',
    });
  }, sansTravailleur);
  await creerProprietaire(page, await adresse);
  await ecrireInvites(page, NOMBRE);
  await page.reload();
  await page.getByTestId('accueil').waitFor({ timeout: 60_000 });
  await page.getByTestId('nav-module2').click();
  await page
    .getByTestId('compte-liste-module2')
    .filter({ hasText: `${NOMBRE} élément` })
    .waitFor({ timeout: 60_000 });

  const apercus = [];
  const pdfs = [];
  const longues = [];
  for (let i = 0; i < 3; i++) {
    apercus.push(
      await mesurer(
        page,
        function () {
          document.querySelector('[data-testid="apercu-module2"]').click();
        },
        function () {
          return document.querySelector('[data-testid="apercu-feuille-a4"]') !== null;
        },
      ),
    );
    await page.evaluate(() => (window.__longues = []));
    pdfs.push(
      await mesurer(
        page,
        function () {
          document.querySelector('[data-testid="apercu-telecharger-pdf"]').click();
        },
        function () {
          const texte = document.body.textContent ?? '';
          const trouves = texte.match(/Fichier enregistré dans : [^()]*\.pdf/g) ?? [];
          return trouves.length > 0 && !trouves.some((t) => window.__dejaVus?.includes(t));
        },
      ),
    );
    longues.push(await page.evaluate(() => Math.max(0, ...window.__longues)));
    // Remember the message, then close the preview and the message for the next round.
    const chemin = await page.evaluate(() => {
      const trouve = (document.body.textContent ?? '').match(/Fichier enregistré dans : ([^()]*\.pdf)/);
      window.__dejaVus = [...(window.__dejaVus ?? []), trouve[0]];
      return trouve[1].trim();
    });
    console.log(`round ${i + 1}: PDF ${statSync(chemin).size} bytes`);
    await page.getByTestId('fermer-apercu').click();
    await page.getByTestId('message-info-module').getByRole('button', { name: 'Fermer le message' }).click();
  }
  console.log(
    `Statement of ${NOMBRE} guests (ms): preview to its first painted sheet ${apercus.map(Math.round).join(' / ')} (median ${Math.round(mediane(apercus))})`,
  );
  console.log(
    `  PDF rendered and saved: first ${Math.round(pdfs[0])} (engine fetched and started), then ${pdfs.slice(1).map(Math.round).join(' / ')}`,
  );
  console.log(
    `  longest main-thread task while the PDF is made (${sansTravailleur ? 'no worker' : 'PDF worker'}): ${longues.map(Math.round).join(' / ')}`,
  );
} finally {
  await navigateur.close();
  arreter();
}
