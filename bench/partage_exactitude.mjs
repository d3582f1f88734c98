// Exactness under load (not a test): the real host in browser mode is the owner device, its page
// in Chromium signed in, sharing started from the team screen, pulling as the product does. 30
// collaborators (Node HTTP clients, each from its own loopback address as separate phones would
// be) sign in and send 100 new guests each, one request at a time as the collaborator client's
// queue does, refreshing the snapshot after each accepted write and every 4 s. Reports the time
// until the owner's database holds all 3,000, the send-to-applied latency (median, 95th
// percentile), and checks that each change was applied exactly once (by id, op_uuid and the
// journal) and that the journal chain verifies.
//   unshare -n bash -c 'ip link set lo up && node bench/partage_exactitude.mjs [host] [collaborators] [guests each]'
import { randomBytes, randomUUID } from 'node:crypto';
import { resolve } from 'node:path';
import { creerProprietaire, demarrerHote, lancerChromium } from './hoteBanc.mjs';
import { FABRIQUES, connecter, echanger, hacher } from './partageBanc.mjs';

const hote = process.argv[2] ?? resolve(import.meta.dirname, '../build/vontar-orvanel');
const COLLABORATEURS = Number(process.argv[3] ?? 30);
const PAR_COLLABORATEUR = Number(process.argv[4] ?? 100);
const TOTAL = COLLABORATEURS * PAR_COLLABORATEUR;
const PORT = 47820;
const BASE = 'vontar_com_vontar_orvanel';
const TABLE = 'invites_tables';
const PREFIXE = 'banc-';
const DELAI_MAX_MS = 60_000; // the target: everything applied within this of the last send
const PIN = '135790';
const MOT_DE_PASSE = 'equipe-2027';

const pause = (ms) => new Promise((ok) => setTimeout(ok, ms));
const quantile = (valeurs, q) => {
  const triees = [...valeurs].sort((a, b) => a - b);
  return triees[Math.min(triees.length - 1, Math.floor(q * triees.length))];
};

/** The collaborators' accounts, written into the owner's database before sharing starts. One
 * salt for all of them keeps the bench to two hash computations; each account is still checked. */
function comptes() {
  const sel = randomBytes(16).toString('hex');
  const pinHash = hacher(PIN, sel);
  const mdpHash = hacher(MOT_DE_PASSE, sel);
  const liste = Array.from({ length: COLLABORATEURS }, (_, c) => {
    const identifiant = `collab${String(c + 1).padStart(2, '0')}`;
    return {
      id: randomUUID(),
      identifiant,
      nom_affiche: identifiant,
      nom_complet: `Collaborateur ${c + 1}`,
      role: 'operateur',
      sel_hex: sel,
      pin_hash_hex: pinHash,
      mot_de_passe_hash_hex: mdpHash,
      actif: true,
      premier_acces: false,
      telephone_whatsapp: '+242 06 000 00 00',
      cree_le: new Date().toISOString(),
    };
  });
  return { liste, pinHash, mdpHash };
}

async function ecrireComptes(page, liste) {
  await page.evaluate(
    async ({ base, liste }) => {
      const db = await new Promise((ok, ko) => {
        const o = indexedDB.open(base);
        o.onsuccess = () => ok(o.result);
        o.onerror = () => ko(o.error);
      });
      const t = db.transaction('comptes', 'readwrite');
      for (const compte of liste) t.objectStore('comptes').put(compte);
      await new Promise((ok, ko) => {
        t.oncomplete = ok;
        t.onerror = () => ko(t.error);
      });
      db.close();
    },
    { base: BASE, liste },
  );
}

/** The bench's guests in the owner's database: their ids alone (cheap enough to poll), or
 * [id, op_uuid, version] for each. */
function lireInvites(page, entieres = false) {
  return page.evaluate(
    async ({ base, table, prefixe, entieres }) => {
      const db = await new Promise((ok, ko) => {
        const o = indexedDB.open(base);
        o.onsuccess = () => ok(o.result);
        o.onerror = () => ko(o.error);
      });
      const plage = IDBKeyRange.bound(prefixe, prefixe + '\uffff');
      const lues = await new Promise((ok, ko) => {
        const store = db.transaction(table, 'readonly').objectStore(table);
        const r = entieres ? store.getAll(plage) : store.getAllKeys(plage);
        r.onsuccess = () => ok(r.result);
        r.onerror = () => ko(r.error);
      });
      db.close();
      return entieres ? lues.map((f) => [f.id, f.op_uuid, f.version_enregistrement]) : lues;
    },
    { base: BASE, table: TABLE, prefixe: PREFIXE, entieres },
  );
}

/** Journal entries naming the bench's guests: cible → count. */
function compterJournal(page) {
  return page.evaluate(
    async ({ base, cible }) => {
      const db = await new Promise((ok, ko) => {
        const o = indexedDB.open(base);
        o.onsuccess = () => ok(o.result);
        o.onerror = () => ko(o.error);
      });
      const entrees = await new Promise((ok, ko) => {
        const r = db
          .transaction('journal', 'readonly')
          .objectStore('journal')
          .index('cible')
          .getAll(IDBKeyRange.bound(cible, cible + '\uffff'));
        r.onsuccess = () => ok(r.result);
        r.onerror = () => ko(r.error);
      });
      db.close();
      const comptes = {};
      for (const e of entrees) comptes[e.cible] = (comptes[e.cible] ?? 0) + 1;
      return comptes;
    },
    { base: BASE, cible: `${TABLE}:${PREFIXE}` },
  );
}

/** One collaborator's phone: its queue of writes sent one at a time, each retried with the same
 * op_uuid until the server answers, the snapshot refreshed after each accepted write and every 4 s. */
async function collaborateur(c, token, envois, fin) {
  const depuis = `127.0.0.${c + 2}`;
  const auth = { Authorization: `Bearer ${token}`, 'Accept-Encoding': 'gzip' };
  const rafraichir = async () => {
    const r = await echanger(PORT, 'GET', '/api/wifi/snapshot', { entetes: auth, depuis });
    if (r.statut !== 200) throw new Error(`collab ${c + 1} : instantané refusé (${r.statut})`);
  };
  const minuterie = setInterval(() => rafraichir().catch(() => {}), 4000);
  try {
    for (let k = 0; k < PAR_COLLABORATEUR; k += 1) {
      const id = `${PREFIXE}${String(c + 1).padStart(2, '0')}-${String(k + 1).padStart(3, '0')}`;
      const op_uuid = randomUUID();
      const corps = JSON.stringify({
        op_uuid,
        type: 'upsert',
        table: TABLE,
        record: { id, op_uuid, ...FABRIQUES[TABLE](c * PAR_COLLABORATEUR + k + 1) },
        cree_le: new Date().toISOString(),
      });
      const envoi = Date.now();
      for (let essai = 0; ; essai += 1) {
        try {
          const r = await echanger(PORT, 'POST', '/api/wifi/mutate', {
            entetes: { ...auth, 'Content-Type': 'application/json' },
            corps,
            depuis,
          });
          if (r.statut !== 200) throw new Error(`collab ${c + 1} : écriture refusée (${r.statut}) ${r.octets}`);
          break;
        } catch (erreur) {
          if (essai >= 20 || /refusée/.test(String(erreur))) throw erreur;
          await pause(250);
        }
      }
      envois.set(id, { op_uuid, envoi, accepte: Date.now() });
      await rafraichir();
    }
  } finally {
    clearInterval(minuterie);
    fin.push(Date.now());
  }
}

async function principal() {
  const { adresse, arreter } = demarrerHote(hote);
  const navigateur = await lancerChromium();
  try {
    const page = await navigateur.newPage({ viewport: { width: 1280, height: 800 } });
    await creerProprietaire(page, await adresse);
    const { liste, pinHash, mdpHash } = comptes();
    await ecrireComptes(page, liste);
    await page.reload();
    await page.getByTestId('accueil').waitFor({ timeout: 60_000 });

    await page.getByTestId('nav-equipe').click();
    await page.getByTestId('ecran-equipe').waitFor();
    await page.getByTestId('btn-toggle-wifi').click();
    for (let essai = 0; ; essai += 1) {
      try {
        const r = await echanger(PORT, 'GET', '/api/wifi/info');
        if (r.statut === 200) break;
      } catch (erreur) {
        if (essai > 100) throw new Error(`le partage n'a pas démarré : ${erreur}`);
      }
      await pause(100);
    }

    const jetons = await Promise.all(
      liste.map((compte, c) =>
        connecter(PORT, compte.identifiant, pinHash, mdpHash, `Téléphone banc ${c + 1}`, `127.0.0.${c + 2}`),
      ),
    );
    console.log(`${COLLABORATEURS} collaborateurs connectés, ${PAR_COLLABORATEUR} invités chacun`);

    // The owner's database, read every 250 ms: the first time each change is seen there.
    const envois = new Map();
    const vus = new Map();
    const fin = [];
    let lecture = true;
    const surveillance = (async () => {
      while (lecture) {
        const lus = await lireInvites(page);
        const maintenant = Date.now();
        for (const id of lus) if (!vus.has(id)) vus.set(id, maintenant);
        if (vus.size >= TOTAL && fin.length === COLLABORATEURS) return;
        if (fin.length === COLLABORATEURS && maintenant - Math.max(...fin) > DELAI_MAX_MS + 10_000) return;
        await pause(250);
      }
    })();

    const debut = Date.now();
    const resultats = await Promise.allSettled(jetons.map((jeton, c) => collaborateur(c, jeton, envois, fin)));
    const dernierEnvoi = Date.now();
    const echecs = resultats.filter((r) => r.status === 'rejected');
    for (const e of echecs.slice(0, 5)) console.log(`échec : ${e.reason}`);
    await surveillance;
    lecture = false;

    const toutVuLe = vus.size >= TOTAL ? Math.max(...vus.values()) : null;
    const latences = [...envois].filter(([id]) => vus.has(id)).map(([id, e]) => vus.get(id) - e.envoi);
    console.log(`envois acceptés : ${envois.size} / ${TOTAL} en ${((dernierEnvoi - debut) / 1000).toFixed(1)} s`);
    console.log(`appliqués chez le propriétaire : ${vus.size} / ${TOTAL}`);
    if (toutVuLe !== null) {
      console.log(
        `tout appliqué ${((toutVuLe - debut) / 1000).toFixed(1)} s après le premier envoi, ` +
          `${((toutVuLe - dernierEnvoi) / 1000).toFixed(1)} s après le dernier (objectif ≤ ${DELAI_MAX_MS / 1000} s)`,
      );
    }
    if (latences.length > 0) {
      console.log(
        `latence envoi → base du propriétaire : médiane ${quantile(latences, 0.5)} ms, 95e centile ${quantile(latences, 0.95)} ms`,
      );
    }

    // Exactly once: each id present once with the op_uuid that was sent, one journal entry each.
    const lus = await lireInvites(page, true);
    const journal = await compterJournal(page);
    const anomalies = [];
    const parId = new Map(lus.map(([id, op, version]) => [id, { op, version }]));
    for (const [id, envoi] of envois) {
      const fiche = parId.get(id);
      if (!fiche) anomalies.push(`${id} absent`);
      else if (fiche.op !== envoi.op_uuid) anomalies.push(`${id} : op_uuid ${fiche.op} au lieu de ${envoi.op_uuid}`);
      else if (fiche.version !== 1) anomalies.push(`${id} : version ${fiche.version}`);
      const entrees = journal[`${TABLE}:${id}`] ?? 0;
      if (entrees !== 1) anomalies.push(`${id} : ${entrees} entrées au journal`);
    }
    for (const id of parId.keys()) if (!envois.has(id)) anomalies.push(`${id} jamais envoyé`);
    console.log(
      anomalies.length === 0
        ? `exactement une fois : ${parId.size} fiches, chacune avec son op_uuid et une seule entrée au journal`
        : `ANOMALIES (${anomalies.length}) : ${anomalies.slice(0, 10).join(' ; ')}`,
    );

    await page.getByTestId('nav-journal').click();
    await page.getByTestId('btn-verifier-journal').click();
    const resultat = page.getByTestId('resultat-journal');
    await resultat.filter({ hasText: /\S/ }).waitFor({ timeout: 120_000 });
    const verification = (await resultat.textContent()).trim();
    console.log(`vérification du journal : ${verification}`);

    const reussi =
      echecs.length === 0 &&
      anomalies.length === 0 &&
      toutVuLe !== null &&
      toutVuLe - dernierEnvoi <= DELAI_MAX_MS &&
      /intacte/.test(verification);
    console.log(reussi ? 'RÉUSSI' : 'ÉCHEC');
    process.exitCode = reussi ? 0 : 1;
  } finally {
    await navigateur.close();
    arreter();
  }
}

await principal();
