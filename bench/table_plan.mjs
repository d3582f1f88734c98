// The table plan at wedding scale, in Chromium on the real host in browser mode (not a test).
//   node bench/table_plan.mjs [host binary]        (default build/vontar-orvanel)
// 2,000 guests of one ceremony on 200 tables, written straight into the browser database. From the
// dashboard's "Plan de tables" click to the first frame painted with the first screen of the plan
// (the first table's guests listed), and to the frame with every table card in the page (the
// plan draws the first screen's cards first and adds the others a few dozen per task), medians
// of 5: first with the plan opened for the first time in the page, then again, then both with the
// CPU slowed four times (a cheap phone). The measure's own floor (an empty action, two frames) is
// printed with them. Targets: 100 ms, and 200 ms slowed.
// Browser mode listens on the fixed port 47819: run it alone, or inside `unshare -n`.
import { creerProprietaire, demarrerHote, lancerChromium, mediane, mesurer } from './hoteBanc.mjs';

const hote = process.argv[2] ?? 'build/vontar-orvanel';
const REPRISES = 5;
const INVITES = 2000;
const TABLES = 200;

async function ecrirePlan(page) {
  await page.evaluate(
    async ({ invites, tables }) => {
      const base = await new Promise((ok, ko) => {
        const ouverture = indexedDB.open('vontar_com_vontar_orvanel');
        ouverture.onsuccess = () => ok(ouverture.result);
        ouverture.onerror = () => ko(ouverture.error);
      });
      const transaction = base.transaction('invites_tables', 'readwrite');
      const store = transaction.objectStore('invites_tables');
      store.clear();
      const cotes = ['Famille Mariée', 'Famille Marié', 'Amis & Collègues', 'Parrains & Témoins'];
      const statuts = ['Confirmé', 'En attente', 'Invitation remise', 'Décliné'];
      for (let i = 1; i <= invites; i += 1) {
        const numero = String(i).padStart(5, '0');
        const horodatage = new Date(Date.UTC(2026, 10, 1) + i * 1000).toISOString();
        const places = 1 + (i % 2);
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
          nom_invite: `Famille ${['Mabiala', 'Ngoma', 'Bemba', 'Loemba', 'Okemba'][i % 5]} ${numero}`,
          telephone: `+242 06 ${String(1000000 + i).slice(-7)}`,
          cote_famille: cotes[i % cotes.length],
          plan_table: `Table ${1 + (i % tables)}`,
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
    },
    { invites: INVITES, tables: TABLES },
  );
}

/** Reloads to the painted dashboard, the guests read into memory by the background warm-up. */
async function recharger(page) {
  await page.reload();
  await page.getByTestId('accueil').waitFor({ timeout: 60_000 });
  await page.waitForTimeout(3000);
}

/** The first screen, then every card: two figures from one click. */
async function ouvrirPlan(page) {
  const premierEcran = await mesurer(
    page,
    function () {
      window.__clicPlan = performance.now();
      document.querySelector('[data-testid="btn-plan-tables"]').click();
    },
    function () {
      return document.querySelector('[data-testid="plan-table-0"] .vontar-plan-invite') !== null;
    },
  );
  const toutes = await page.evaluate(
    (tables) =>
      new Promise((ok) => {
        const verifier = () => {
          if (document.querySelectorAll('[data-testid="ecran-plan-tables"] .vontar-plan-table').length === tables)
            requestAnimationFrame(() => setTimeout(() => ok(performance.now() - window.__clicPlan), 0));
          else requestAnimationFrame(verifier);
        };
        verifier();
      }),
    TABLES,
  );
  return { premierEcran, toutes };
}

async function retourAccueil(page) {
  await page.getByTestId('nav-accueil').click();
  await page.getByTestId('accueil').waitFor();
}

async function serie(page) {
  const premiere = [];
  const ensuite = [];
  for (let reprise = 0; reprise < REPRISES; reprise += 1) {
    await recharger(page);
    premiere.push(await ouvrirPlan(page));
    await retourAccueil(page);
    ensuite.push(await ouvrirPlan(page));
    await retourAccueil(page);
  }
  const figures = (liste) =>
    `${mediane(liste.map((f) => f.premierEcran)).toFixed(0)} / ${mediane(liste.map((f) => f.toutes)).toFixed(0)}`;
  return { premiere: figures(premiere), ensuite: figures(ensuite) };
}

const { adresse, arreter } = demarrerHote(hote);
const navigateur = await lancerChromium();
try {
  const page = await navigateur.newPage({ viewport: { width: 1280, height: 800 } });
  await creerProprietaire(page, await adresse);
  await ecrirePlan(page);
  const plancher = [];
  for (let reprise = 0; reprise < REPRISES; reprise += 1)
    plancher.push(
      await mesurer(
        page,
        function () {},
        function () {
          return true;
        },
      ),
    );
  const normal = await serie(page);
  const elements = await (async () => {
    await page.getByTestId('btn-plan-tables').click();
    await page.getByTestId('ecran-plan-tables').waitFor();
    const n = await page.evaluate(() => document.getElementsByTagName('*').length);
    await retourAccueil(page);
    return n;
  })();
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  const ralenti = await serie(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });

  console.log(`hôte : ${hote} ; ${INVITES} invités sur ${TABLES} tables`);
  console.log(
    '| Cas | Premier plan de la page : premier écran / toutes les cartes (ms) | Plan de nouveau : premier écran / toutes (ms) | Cible (ms) |',
  );
  console.log('|---|---|---|---|');
  console.log(`| Processeur normal | ${normal.premiere} | ${normal.ensuite} | 100 |`);
  console.log(`| Processeur ralenti 4× | ${ralenti.premiere} | ${ralenti.ensuite} | 200 |`);
  console.log(`Éléments dans la page, plan ouvert : ${elements}`);
  console.log(`Plancher de la mesure (action vide, deux images) : ${mediane(plancher).toFixed(0)} ms`);
} finally {
  await navigateur.close();
  arreter();
}
