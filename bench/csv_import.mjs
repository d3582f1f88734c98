// CSV import of 5,000 guests in Chromium on the real host in browser mode (not a test).
//   node bench/csv_import.mjs [host binary] [lines] [--sans-travailleur]     (default build/vontar-orvanel, 5000)
// The file is chosen through the "Importer CSV" file input as a user does. It measures, from the
// choice of the file to the final message painted, the total time and the time per line, and,
// with a PerformanceObserver of long tasks running through the import, the longest task and the
// number of tasks over 50 ms. As a reference in the same page it times writing the same records
// straight into IndexedDB in one transaction (no journal, no counts): the floor of the storage.
// With `--sans-travailleur` the page has no Worker, so the file is cut into cells on the main
// thread as it was before the CSV worker: the same bench gives the before and the after.
// Browser mode listens on the fixed port 47819: run it alone, or inside `unshare -n`.
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { creerProprietaire, demarrerHote, lancerChromium } from './hoteBanc.mjs';

const arguments_ = process.argv.slice(2);
const sansTravailleur = arguments_.includes('--sans-travailleur');
const [hote = 'build/vontar-orvanel', lignes = '5000'] = arguments_.filter((a) => !a.startsWith('--'));
const NOMBRE = Number(lignes);

/** A guest list as a spreadsheet writes it: labels, ";" separators, grouped amounts. */
function fichierInvites(nombre) {
  const lignes = [
    'N° carton;Code étape;Nom invité / Couple;Téléphone;Côté / Groupe;Table assignée;Date confirmation;Nombre places;Coût couvert;Confirmation;Placement et préférences',
  ];
  for (let i = 1; i <= nombre; i += 1) {
    const numero = String(i).padStart(5, '0');
    lignes.push(
      [
        `INV-${numero}`,
        `CER-00${1 + (i % 3)}`,
        `Famille ${['Mabiala', 'Ngoma', 'Bemba', 'Loemba', 'Okemba'][i % 5]} ${numero}`,
        `+242 06 ${String(1000000 + i).slice(-7)}`,
        'Amis & Collègues',
        `Table ${1 + (i % 120)}`,
        '14/02/2027',
        String(1 + (i % 6)),
        '15 000',
        'Confirmé',
        '"Près de l\'estrade; menu sans arachide"',
      ].join(';'),
    );
  }
  return Buffer.from(`\uFEFF${lignes.join('\r\n')}`, 'utf8');
}

const { adresse, arreter } = demarrerHote(hote);
const dossierFichier = mkdtempSync(join(tmpdir(), 'vontar-csv-'));
const navigateur = await lancerChromium();
try {
  const page = await navigateur.newPage({ viewport: { width: 1280, height: 800 } });
  await page.addInitScript((sans) => {
    if (sans) delete window.Worker;
  }, sansTravailleur);
  await creerProprietaire(page, await adresse);
  await page.getByTestId('acces-module2').click();
  await page.getByTestId('csv-import-module2').waitFor();

  await page.evaluate(() => {
    window.__taches = [];
    new PerformanceObserver((liste) => window.__taches.push(...liste.getEntries().map((e) => [e.startTime, e.duration]))).observe(
      {
        type: 'longtask',
        buffered: true,
      },
    );
  });
  // Chosen from the disk, as a user does: a file handed over as bytes would be decoded in the page.
  const chemin = join(dossierFichier, 'invites.csv');
  writeFileSync(chemin, fichierInvites(NOMBRE));
  const choix = page.waitForEvent('filechooser');
  await page.getByTestId('csv-import-module2').click();
  const selecteur = await choix;
  const debut = await page.evaluate(() => performance.now());
  await selecteur.setFiles(chemin);
  const fin = await page.evaluate(
    (attendu) =>
      new Promise((ok) => {
        const verifier = () => {
          const message = document.querySelector('[data-testid="message-info-module"]');
          if (message?.textContent?.includes(attendu)) requestAnimationFrame(() => setTimeout(() => ok(performance.now()), 0));
          else requestAnimationFrame(verifier);
        };
        verifier();
      }),
    `${NOMBRE} ligne(s) importée(s) depuis le fichier CSV.`,
  );
  const taches = await page.evaluate(({ debut, fin }) => window.__taches.filter(([t]) => t >= debut && t <= fin), { debut, fin });
  const plusLongue = Math.max(0, ...taches.map(([, d]) => d));

  // The floor: the same number of records in one raw IndexedDB transaction.
  const brut = await page.evaluate(async (nombre) => {
    const base = await new Promise((ok, ko) => {
      const ouverture = indexedDB.open('vontar_com_vontar_orvanel');
      ouverture.onsuccess = () => ok(ouverture.result);
      ouverture.onerror = () => ko(ouverture.error);
    });
    const debut = performance.now();
    const transaction = base.transaction('prestataires_mariage', 'readwrite');
    for (let i = 0; i < nombre; i += 1)
      transaction.objectStore('prestataires_mariage').put({ id: `brut-${i}`, nom: `Fiche ${i}` });
    await new Promise((ok) => (transaction.oncomplete = ok));
    base.close();
    return performance.now() - debut;
  }, NOMBRE);

  const total = fin - debut;
  console.log(`hôte : ${hote}${sansTravailleur ? ', sans travailleur' : ', travailleur CSV'}`);
  console.log(`Import CSV de ${NOMBRE} invités : ${(total / 1000).toFixed(1)} s, ${(total / NOMBRE).toFixed(2)} ms par ligne`);
  console.log(`Tâches longues pendant l'import : ${taches.length} au-delà de 50 ms, la plus longue ${plusLongue.toFixed(0)} ms`);
  console.log(
    `Tâches longues (début ms après le choix, durée ms) : ${taches.map(([t, d]) => `${(t - debut).toFixed(0)}/${d.toFixed(0)}`).join(', ')}`,
  );
  console.log(`Référence, ${NOMBRE} écritures brutes en une transaction IndexedDB : ${brut.toFixed(0)} ms`);
} finally {
  await navigateur.close();
  arreter();
  rmSync(dossierFichier, { recursive: true, force: true });
}
