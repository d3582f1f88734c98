// What the Chromium benches on the real host share: the host in browser mode with a throw-away
// profile, the owner created through the first-start assistant, guests written straight into the
// browser database, and the timing of an action up to the frame painted after its result.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';

export function demarrerHote(hote) {
  const dossier = mkdtempSync(join(tmpdir(), 'vontar-bench-'));
  const processus = spawn(hote, ['--navigateur'], {
    env: {
      ...process.env,
      USERPROFILE: join(dossier, 'profil'),
      LOCALAPPDATA: join(dossier, 'donnees'),
      VONTAR_SANS_NAVIGATEUR: '1',
    },
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  const adresse = new Promise((ok, ko) => {
    let sortie = '';
    processus.stdout.on('data', (morceau) => {
      sortie += morceau;
      const trouve = /http:\/\/127\.0\.0\.1:47819\/#cle=[0-9a-f]{64}/.exec(sortie);
      if (trouve) ok(trouve[0]);
    });
    processus.on('exit', () => ko(new Error(`l'hôte s'est arrêté : ${sortie}`)));
  });
  return { adresse, arreter: () => (processus.kill(), rmSync(dossier, { recursive: true, force: true })) };
}

export async function creerProprietaire(page, adresse) {
  await page.goto(adresse);
  await page.getByTestId('champ-identifiant').fill('mireille');
  await page.getByTestId('champ-pin').fill('246810');
  await page.getByRole('button', { name: 'Configurer ma structure' }).click();
  await page.locator('#init-org').fill('Mariage Mireille & Junior');
  await page.locator('#init-sign').fill('Mireille Ngoma');
  await page.getByTestId('bouton-creer-proprietaire').click();
  await page.getByTestId('accueil').waitFor({ timeout: 30_000 });
}

/** Replaces every guest with `nombre` generated ones, straight through IndexedDB. */
export async function ecrireInvites(page, nombre) {
  await page.evaluate(async (nombre) => {
    const base = await new Promise((ok, ko) => {
      const ouverture = indexedDB.open('vontar_com_vontar_orvanel');
      ouverture.onsuccess = () => ok(ouverture.result);
      ouverture.onerror = () => ko(ouverture.error);
    });
    const transaction = base.transaction('invites_tables', 'readwrite');
    const store = transaction.objectStore('invites_tables');
    store.clear();
    const cotes = ['Famille Mariée', 'Famille Marié', 'Amis & Collègues', 'Invités d’honneur'];
    const statuts = ['Confirmé', 'En attente', 'Décliné'];
    for (let i = 1; i <= nombre; i += 1) {
      const numero = String(i).padStart(5, '0');
      const horodatage = new Date(Date.UTC(2026, 10, 1) + i * 1000).toISOString();
      const places = 1 + (i % 6);
      store.put({
        id: `invite-${numero}`,
        op_uuid: `op-${numero}`,
        version_enregistrement: 1,
        cree_le: horodatage,
        modifie_le: horodatage,
        est_exemple: false,
        est_formation: false,
        reference_invite: `INV-${numero}`,
        code_ceremonie: `CER-${String(1 + (i % 3)).padStart(3, '0')}`,
        nom_invite: `Famille ${['Mabiala', 'Ngoma', 'Bemba', 'Loemba', 'Okemba'][i % 5]} ${numero}`,
        telephone: `+242 06 ${String(1000000 + i).slice(-7)}`,
        cote_famille: cotes[i % cotes.length],
        plan_table: `Table ${1 + (i % 120)}`,
        date_rsvp: '14/02/2027',
        quantite: places,
        prix_unitaire: 15000,
        montant_total: places * 15000,
        statut: statuts[i % statuts.length],
      });
    }
    await new Promise((ok, ko) => {
      transaction.oncomplete = ok;
      transaction.onerror = () => ko(transaction.error);
    });
    base.close();
  }, nombre);
}

/** Runs `agir` in the page and returns the milliseconds until the frame after `fini()` holds. */
export async function mesurer(page, agir, fini, argument) {
  return page.evaluate(
    async ({ agir, fini, argument }) => {
      const action = new Function('argument', agir);
      const condition = new Function('argument', fini);
      const debut = performance.now();
      action(argument);
      await new Promise((ok, ko) => {
        const verifier = () => {
          if (condition(argument)) ok();
          else if (performance.now() - debut > 60_000) ko(new Error(`rien de visible après 60 s : ${condition}`));
          else requestAnimationFrame(verifier);
        };
        requestAnimationFrame(verifier);
      });
      // The frame that shows the result has been painted once the next one starts.
      await new Promise((ok) => requestAnimationFrame(() => setTimeout(ok, 0)));
      return performance.now() - debut;
    },
    {
      agir: agir
        .toString()
        .replace(/^[^{]*{/, '')
        .replace(/}\s*$/, ''),
      fini: fini
        .toString()
        .replace(/^[^{]*{/, '')
        .replace(/}\s*$/, ''),
      argument,
    },
  );
}

export const mediane = (valeurs) => [...valeurs].sort((a, b) => a - b)[Math.floor(valeurs.length / 2)];

/** Debian's Chromium, quiet on a machine without Internet access; `args` are added to its flags. */
export function lancerChromium({ args = [] } = {}) {
  return chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: [
      ...args,
      '--no-sandbox',
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
    ],
  });
}
