// The module list at wedding scale, in Chromium on the real host in browser mode (not a test).
//   node bench/module_list.mjs [host binary]        (default build/vontar-orvanel)
// For 1,000, 5,000 and 20,000 guests written straight into the browser database, and for 2,000
// guests with the CPU slowed four times (a cheap phone), it measures in the page, from the user's
// action to the first frame painted after the list shows the result:
//   open   the dashboard's guests entry, until the count line reads N éléments, three ways:
//          "first" right after a reload has painted the dashboard (the records are still being
//          read into memory in the background), "after 500 ms" on the dashboard after a reload (the
//          read is under way), "after 3 s" on the dashboard after a reload (the
//          background read has had time to finish), and "again" back from the dashboard in the
//          same page (the records are in memory);
//   sort   a column header, until its aria-sort changes;
//   search one character ("k", found in a fifth of the guests) typed into the search box, until
//          the count line changes;
// and the number of elements in the page once the list is open. Each figure is the median of 3.
// The floor of such a measure (an empty action, two frames) is printed with them.
// It also times a reload to the painted first screen with no record and with 20,000, and reports
// the longest task (Long Tasks API) in the 3 s after the dashboard of 20,000 guests is painted:
// the background read must leave the page responsive.
// Browser mode listens on the fixed port 47819: run it alone, or inside `unshare -n`.
import { creerProprietaire, demarrerHote, ecrireInvites, lancerChromium, mediane, mesurer } from './hoteBanc.mjs';

const hote = process.argv[2] ?? 'build/vontar-orvanel';
const REPRISES = 3;

/** Reloads the page and waits for the painted dashboard; returns the page's clock at that frame. */
async function recharger(page) {
  await page.reload();
  await page.getByTestId('accueil').waitFor({ timeout: 60_000 });
  return page.evaluate(() => new Promise((ok) => requestAnimationFrame(() => setTimeout(() => ok(performance.now()), 0))));
}

function ouvrirInvites(page, nombre) {
  return mesurer(
    page,
    function () {
      document.querySelector('[data-testid="nav-module2"]').click();
    },
    function (argument) {
      const ligne = document.querySelector('[data-testid="compte-liste-module2"]');
      return ligne !== null && ligne.textContent.startsWith(`${argument} élément`);
    },
    nombre,
  );
}

/**
 * After guests written past the application: two starts, so that the program has counted them
 * and kept what it keeps between sessions (the lists' first screens), as a family's computer has
 * after its first use.
 */
async function preparerDemarrage(page) {
  for (let fois = 0; fois < 2; fois += 1) {
    await recharger(page);
    await page.waitForTimeout(3000);
  }
}

async function mesurerListe(page, nombre) {
  const premiere = [];
  const apres500 = [];
  const apresPause = [];
  const ouvrir = [];
  const trier = [];
  const chercher = [];
  let noeuds = 0;
  for (let reprise = 0; reprise < REPRISES; reprise += 1) {
    await recharger(page);
    premiere.push(await ouvrirInvites(page, nombre));
    await recharger(page);
    await page.waitForTimeout(500);
    apres500.push(await ouvrirInvites(page, nombre));
    await recharger(page);
    await page.waitForTimeout(3000);
    apresPause.push(await ouvrirInvites(page, nombre));
    await page.getByTestId('nav-accueil').click();
    await page.getByTestId('accueil').waitFor();
    ouvrir.push(await ouvrirInvites(page, nombre));
    noeuds = await page.evaluate(() => document.getElementsByTagName('*').length);
    trier.push(
      await mesurer(
        page,
        function () {
          const entete = [...document.querySelectorAll('[data-testid="liste-module2"] thead th')].find((th) =>
            th.textContent.startsWith('Nom invité'),
          );
          window.__avantTri = entete.getAttribute('aria-sort');
          entete.click();
        },
        function () {
          const entete = [...document.querySelectorAll('[data-testid="liste-module2"] thead th')].find((th) =>
            th.textContent.startsWith('Nom invité'),
          );
          return entete.getAttribute('aria-sort') !== window.__avantTri;
        },
      ),
    );
    chercher.push(
      await mesurer(
        page,
        function () {
          const champ = document.querySelector('[data-testid="recherche-module2"]');
          window.__avantRecherche = document.querySelector('[data-testid="compte-liste-module2"]').textContent;
          const ecrire = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set;
          ecrire.call(champ, 'k');
          champ.dispatchEvent(new Event('input', { bubbles: true }));
        },
        function () {
          return document.querySelector('[data-testid="compte-liste-module2"]').textContent !== window.__avantRecherche;
        },
      ),
    );
    await page.getByTestId('recherche-module2').fill('');
  }
  return {
    premiere: mediane(premiere),
    apres500: mediane(apres500),
    apresPause: mediane(apresPause),
    ouvrir: mediane(ouvrir),
    trier: mediane(trier),
    chercher: mediane(chercher),
    noeuds,
  };
}

/** The longest task that starts within 3 s of the dashboard's first paint after a reload. */
async function tacheLaPlusLongue(page) {
  const peint = await recharger(page);
  await page.waitForTimeout(3000);
  return page.evaluate(
    (peint) => Math.max(0, ...window.__tachesLongues.filter((t) => t.debut >= peint).map((t) => t.duree)),
    peint,
  );
}

async function mesurerDemarrage(page) {
  const durees = [];
  for (let reprise = 0; reprise < REPRISES; reprise += 1) {
    const debut = Date.now();
    await page.reload();
    await page.getByTestId('accueil').waitFor({ timeout: 60_000 });
    await page.evaluate(() => new Promise((ok) => requestAnimationFrame(() => setTimeout(ok, 0))));
    durees.push(Date.now() - debut);
  }
  return mediane(durees);
}

const { adresse, arreter } = demarrerHote(hote);
const navigateur = await lancerChromium();
try {
  const page = await navigateur.newPage({ viewport: { width: 1280, height: 800 } });
  await page.addInitScript(() => {
    window.__tachesLongues = [];
    new PerformanceObserver((liste) => {
      for (const t of liste.getEntries()) window.__tachesLongues.push({ debut: t.startTime, duree: t.duration });
    }).observe({ type: 'longtask', buffered: true });
  });
  await creerProprietaire(page, await adresse);
  const lignes = [];
  const demarrageVide = await mesurerDemarrage(page);
  // The measure's own floor: an action that changes nothing, already visible, still waits for the
  // frame that checks it and the next one.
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
  for (const nombre of [1000, 5000, 20000]) {
    await ecrireInvites(page, nombre);
    await preparerDemarrage(page);
    lignes.push({ cas: `${nombre} invités`, ...(await mesurerListe(page, nombre)) });
  }
  const demarrage20000 = await mesurerDemarrage(page);
  const tacheLongue20000 = await tacheLaPlusLongue(page);
  await ecrireInvites(page, 2000);
  await preparerDemarrage(page);
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  lignes.push({ cas: '2000 invités, processeur ralenti 4×', ...(await mesurerListe(page, 2000)) });
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });

  console.log(`hôte : ${hote}`);
  console.log(
    '| Cas | Ouvrir : aussitôt après rechargement / après 500 ms / après 3 s / de nouveau (ms) | Trier (ms) | Un caractère cherché (ms) | Éléments dans la page |',
  );
  console.log('|---|---|---|---|---|');
  for (const l of lignes) {
    const ouvertures = [l.premiere, l.apres500, l.apresPause, l.ouvrir].map((v) => v.toFixed(0)).join(' / ');
    console.log(`| ${l.cas} | ${ouvertures} | ${l.trier.toFixed(0)} | ${l.chercher.toFixed(0)} | ${l.noeuds} |`);
  }
  console.log(
    `Rechargement jusqu'au premier écran peint : sans fiche ${demarrageVide} ms, avec 20 000 invités ${demarrage20000} ms`,
  );
  console.log(`Plancher de la mesure (action vide, deux images) : ${mediane(plancher).toFixed(0)} ms`);
  console.log(`Tâche la plus longue dans les 3 s après l'accueil peint, 20 000 invités : ${tacheLongue20000.toFixed(0)} ms`);
} finally {
  await navigateur.close();
  arreter();
}
