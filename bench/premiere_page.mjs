// The first page of each kind of visitor, in Chromium on the real host in browser mode (not a test).
//   node bench/premiere_page.mjs [host binary] [runs]        (default build/vontar-orvanel, 5 runs)
// Owner: the page on 127.0.0.1:47819 with a fresh profile, until its first screen (the first-start
// assistant) is painted. Collaborator: the invitation link on the sharing server (started through
// the bridge) opened through a made-up host name, as a phone on the wedding's Wi-Fi opens it (a
// non-secure origin), until the join form is painted, at normal speed and with the CPU slowed 4×
// (a cheap phone). Each run is a fresh browser context, so nothing comes from a cache.
// Prints the medians of: milliseconds from the start of the navigation to the frame painted with
// the screen; script bytes on the wire (as sent, gzip) and all bytes on the wire, for what the
// page fetched until then; the files fetched. Bytes are the page's own resource timings
// (encoded body sizes), so they are what the server sent, without the header blocks.
// Browser mode and the sharing server use fixed ports: run it alone, or inside `unshare -n`.
import { demarrerHote, lancerChromium, mediane } from './hoteBanc.mjs';

const hote = process.argv[2] ?? 'build/vontar-orvanel';
const REPRISES = Number(process.argv[3] ?? 5);
const HOTE_EQUIPE = 'equipe.vontar.test';
process.env.VONTAR_NOMS_HOTE_PARTAGE = HOTE_EQUIPE;

/** Resolves, in the page, with the page's clock at the frame painted once `selecteur` is there. */
const ATTENDRE_ECRAN = `
  window.__premierEcran = (selecteur) => new Promise((ok) => {
    const verifier = () => {
      if (document.querySelector(selecteur)) requestAnimationFrame(() => setTimeout(() => ok(performance.now()), 0));
      else requestAnimationFrame(verifier);
    };
    verifier();
  });`;

async function demarrerPartage(adresse) {
  const origine = new URL(adresse).origin;
  const cle = new URL(adresse).hash.replace('#cle=', '');
  const snapshot = JSON.stringify({ app_nom: 'VONTAR Orvanel Pro', comptes: [], invitations: [], tables: {}, tombstones: [] });
  const reponse = await fetch(`${origine}/vontar-pont/invoquer`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json', Origin: origine, 'X-Vontar-Cle': cle },
    body: JSON.stringify({ commande: 'demarrer_serveur_wifi', arguments: { port: 47820, snapshotJson: snapshot } }),
  });
  const corps = await reponse.json();
  if (corps.ok !== true) throw new Error(`partage : ${corps.erreur}`);
  return JSON.parse(corps.valeur).port;
}

async function mesurerVisite(navigateur, adresse, selecteur, ralentissement) {
  const contexte = await navigateur.newContext({ viewport: { width: 412, height: 860 } });
  const page = await contexte.newPage();
  await page.addInitScript(ATTENDRE_ECRAN);
  const cdp = await contexte.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: ralentissement });
  await page.goto(adresse, { waitUntil: 'commit' });
  const ms = await page.evaluate((s) => window.__premierEcran(s), selecteur);
  const ressources = await page.evaluate((limite) => {
    const navigation = performance.getEntriesByType('navigation')[0];
    const lues = performance.getEntriesByType('resource').filter((r) => r.responseEnd <= limite);
    return {
      page: navigation.encodedBodySize,
      fichiers: lues.map((r) => ({ nom: new URL(r.name).pathname, octets: r.encodedBodySize })),
    };
  }, ms);
  await contexte.close();
  const scripts = ressources.fichiers.filter((f) => f.nom.endsWith('.js'));
  return {
    ms,
    scripts: scripts.reduce((s, f) => s + f.octets, 0),
    tout: ressources.page + ressources.fichiers.reduce((s, f) => s + f.octets, 0),
    fichiers: ressources.fichiers.map((f) => `${f.nom} ${f.octets}`),
  };
}

async function serie(navigateur, libelle, adresse, selecteur, ralentissement) {
  const mesures = [];
  for (let i = 0; i < REPRISES; i += 1) mesures.push(await mesurerVisite(navigateur, adresse, selecteur, ralentissement));
  const m = (cle) => mediane(mesures.map((x) => x[cle]));
  console.log(
    `${libelle.padEnd(34)} ${String(Math.round(m('ms'))).padStart(6)} ms   scripts ${String(m('scripts')).padStart(7)} B   all ${String(m('tout')).padStart(7)} B   (runs: ${mesures.map((x) => Math.round(x.ms)).join(', ')} ms)`,
  );
  return mesures.at(-1).fichiers;
}

const { adresse: adressePromise, arreter } = demarrerHote(hote);
const navigateur = await lancerChromium();
try {
  const adresse = await adressePromise;
  const port = await demarrerPartage(adresse);
  // The browser maps the made-up name to this machine, as the Wi-Fi's address would be.
  const equipe = await lancerChromium({ args: [`--host-resolver-rules=MAP ${HOTE_EQUIPE} 127.0.0.1`] });
  const lien = `http://${HOTE_EQUIPE}:${port}/rejoindre-equipe?invite=123456`;
  console.log(`first page, median of ${REPRISES} fresh contexts (bytes as sent: gzip)`);
  const proprietaire = await serie(navigateur, 'owner, first-start assistant', adresse, '[data-testid="assistant-demarrage"]', 1);
  await serie(equipe, 'collaborator, join form', lien, '[data-testid="ecran-rejoindre-equipe"]', 1);
  const collaborateur = await serie(equipe, 'collaborator, join form, CPU 4×', lien, '[data-testid="ecran-rejoindre-equipe"]', 4);
  console.log(`owner's files: ${proprietaire.join('; ')}`);
  console.log(`collaborator's files: ${collaborateur.join('; ')}`);
  await equipe.close();
} finally {
  await navigateur.close();
  arreter();
}
