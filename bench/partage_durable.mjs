// Durable writes under load on the sharing server (`sharing_bench_server`, a state folder of its
// own under the system's temporary folder):
// 1. 30 collaborators, each from its own loopback address, write a new guest then refresh the
//    snapshot (gzip), again and again for a few seconds, while a scripted owner pulls every 2 s
//    with its acknowledgement: accepted writes a second, write and refresh latency (p50, p99).
//    Every write is on the disk before its answer.
// 2. The same load, and the host killed with SIGKILL at a random moment, `kills` times, restarted
//    on the same folder each time. Phones resend what got no answer (same op_uuid), the scripted
//    owner applies by op_uuid; at the end every change answered 200 must be in the owner's
//    database exactly once. Exits non-zero otherwise.
// Usage: node bench/partage_durable.mjs [server binary] [records] [seconds] [kills] [sans-rafraichir]
// Run it inside `unshare -n` (port 47820).
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { randomUUID } from 'node:crypto';
import { createInterface } from 'node:readline';
import { echanger } from './partageBanc.mjs';

const racine = resolve(import.meta.dirname, '..');
const binaire = process.argv[2] ?? join(racine, 'build/src/sharing/sharing_bench_server');
const enregistrements = Number(process.argv[3] ?? 2000);
const secondes = Number(process.argv[4] ?? 10);
const arrets = Number(process.argv[5] ?? 20);
// "sans-rafraichir": the writes alone, without the refresh after each one.
const rafraichir = process.argv[6] !== 'sans-rafraichir';
const COLLABORATEURS = 30;
const PORT = 47820;
const dossier = mkdtempSync(join(tmpdir(), 'vontar-durable-'));

const pause = (ms) => new Promise((ok) => setTimeout(ok, ms));
const centile = (valeurs, p) => {
  if (valeurs.length === 0) return NaN;
  const tri = [...valeurs].sort((a, b) => a - b);
  return tri[Math.min(tri.length - 1, Math.floor((p / 100) * tri.length))];
};
const ms = (v) => `${v.toFixed(1)} ms`;

/** The bench server with a line-by-line owner pull on its standard input. */
async function demarrer() {
  const serveur = spawn(binaire, [String(PORT), String(enregistrements), dossier], { stdio: ['pipe', 'pipe', 'inherit'] });
  serveur.stdin.on('error', () => undefined); // a pull written as the host is killed
  const lignes = createInterface({ input: serveur.stdout });
  const attente = [];
  lignes.on('line', (ligne) => attente.shift()?.(ligne));
  const ligne = () => new Promise((ok) => attente.push(ok));
  const statut = JSON.parse(await ligne());
  if (statut.port !== PORT) throw new Error(`port ${statut.port}`);
  let fini = false;
  serveur.on('exit', () => {
    fini = true;
    for (const ok of attente.splice(0)) ok(null);
  });
  return {
    serveur,
    /** One pull with this acknowledgement; null when the host is gone. */
    async tirer(acquittes) {
      if (fini) return null;
      serveur.stdin.write(`tirer ${JSON.stringify(acquittes)}\n`);
      const texte = await ligne();
      return texte === null ? null : JSON.parse(texte);
    },
    tuer() {
      serveur.kill('SIGKILL');
      return new Promise((ok) => (fini ? ok() : serveur.on('exit', ok)));
    },
  };
}

/** The owner's database: each change applied once by its op_uuid; repeats counted and skipped. */
const proprietaire = { base: new Map(), repetes: 0, aConfirmer: [] };
async function tirerUneFois(hote) {
  const tirage = await hote.tirer(proprietaire.aConfirmer);
  if (!tirage) return false;
  proprietaire.aConfirmer = [];
  for (const m of tirage.mutations) {
    if (proprietaire.base.has(m.op_uuid)) proprietaire.repetes++;
    else proprietaire.base.set(m.op_uuid, m.record?.id ?? m.id);
    proprietaire.aConfirmer.push(m.op_uuid);
  }
  return tirage.mutations.length;
}

const fiche = (i, n) => ({
  id: `durable-${i}-${n}-${randomUUID().slice(0, 8)}`,
  nom: 'Ngoma',
  prenom: `Invité ${n}`,
  telephone: '+242 06 123 45 67',
  categorie: 'Famille du marié',
  confirmation: 'En attente',
  table_numero: n % 40,
  notes: 'Ajouté pendant la mesure.',
});

/** A phone: its session, the change it is sending (kept until answered), what was answered. */
function telephone(i) {
  return { i, adresse: `127.0.0.${10 + i}`, jeton: null, enAttente: null, n: 0, acceptes: [] };
}

async function connecter(t) {
  const r = await echanger(PORT, 'POST', '/api/wifi/login', {
    entetes: { 'Content-Type': 'application/json' },
    corps: JSON.stringify({ identifiant: 'bench', pin_hash_hex: '1'.repeat(64), device_label: `Téléphone ${t.i}` }),
    depuis: t.adresse,
  });
  if (r.statut !== 200) throw new Error(`connexion ${t.i} : ${r.statut} ${r.octets}`);
  t.jeton = JSON.parse(r.octets.toString('utf8')).token;
}

/** Writes then refreshes until `jusqua`; the latencies of the accepted writes and of the refreshes. */
async function charger(t, jusqua, mesures) {
  while (performance.now() < jusqua) {
    t.enAttente ??= { op_uuid: randomUUID(), type: 'upsert', table: 'invites', record: fiche(t.i, t.n++) };
    const debut = performance.now();
    let r;
    try {
      r = await echanger(PORT, 'POST', '/api/wifi/mutate', {
        entetes: { 'Content-Type': 'application/json', Authorization: `Bearer ${t.jeton}` },
        corps: JSON.stringify(t.enAttente),
        depuis: t.adresse,
      });
    } catch {
      return; // the host is gone; the change stays to be sent again
    }
    if (r.statut !== 200) {
      mesures.refus[r.statut] = (mesures.refus[r.statut] ?? 0) + 1;
      await pause(50);
      continue;
    }
    mesures.ecritures.push(performance.now() - debut);
    t.acceptes.push(t.enAttente.op_uuid);
    t.enAttente = null;
    if (!rafraichir) continue;
    const lecture = performance.now();
    try {
      const s = await echanger(PORT, 'GET', '/api/wifi/snapshot', {
        entetes: { Authorization: `Bearer ${t.jeton}`, 'Accept-Encoding': 'gzip' },
        depuis: t.adresse,
      });
      if (s.statut === 200) mesures.lectures.push(performance.now() - lecture);
    } catch {
      return;
    }
  }
}

const telephones = Array.from({ length: COLLABORATEURS }, (_, i) => telephone(i));
const nouvellesMesures = () => ({ ecritures: [], lectures: [], refus: {} });

/** The owner's 2-second pull (shorter in the kill rounds, so that pulls meet kills too). */
function tirerEnBoucle(hote, periode) {
  let actif = true;
  const boucle = (async () => {
    while (actif) {
      await pause(periode);
      if (actif && (await tirerUneFois(hote)) === false) return;
    }
  })();
  return async () => {
    actif = false;
    // A host from before the pull on standard input never answers it.
    await Promise.race([boucle, pause(3000)]);
  };
}

try {
  // 1. The rate.
  let hote = await demarrer();
  for (const t of telephones) await connecter(t);
  const mesures = nouvellesMesures();
  const arreterTirage = tirerEnBoucle(hote, 2000);
  const debut = performance.now();
  await Promise.all(telephones.map((t) => charger(t, debut + secondes * 1000, mesures)));
  const duree = (performance.now() - debut) / 1000;
  await arreterTirage();
  const forme = rafraichir ? 'each write then a gzip refresh' : 'writes alone';
  console.log(`${COLLABORATEURS} collaborators, ${enregistrements} records, ${secondes} s, ${forme}:`);
  console.log(`  accepted writes: ${mesures.ecritures.length} (${(mesures.ecritures.length / duree).toFixed(0)} a second)`);
  console.log(`  write latency p50 ${ms(centile(mesures.ecritures, 50))}, p99 ${ms(centile(mesures.ecritures, 99))}`);
  console.log(`  refresh latency p50 ${ms(centile(mesures.lectures, 50))}, p99 ${ms(centile(mesures.lectures, 99))}`);
  if (Object.keys(mesures.refus).length > 0) console.log(`  refused: ${JSON.stringify(mesures.refus)}`);

  // 2. Kills.
  for (let arret = 0; arret < arrets; arret++) {
    const tuerA = 200 + Math.random() * 1300;
    const m = nouvellesMesures();
    const arreterTirageTue = tirerEnBoucle(hote, 150);
    const charge = Promise.all(telephones.map((t) => charger(t, performance.now() + 60_000, m)));
    await pause(tuerA);
    await hote.tuer();
    await Promise.all([charge, arreterTirageTue()]);
    hote = await demarrer();
  }
  // The phones send what is still waiting; the owner pulls until nothing is left.
  for (const t of telephones) {
    while (t.enAttente) {
      const r = await echanger(PORT, 'POST', '/api/wifi/mutate', {
        entetes: { 'Content-Type': 'application/json', Authorization: `Bearer ${t.jeton}` },
        corps: JSON.stringify(t.enAttente),
        depuis: t.adresse,
      });
      if (r.statut !== 200) throw new Error(`renvoi refusé : ${r.statut} ${r.octets}`);
      t.acceptes.push(t.enAttente.op_uuid);
      t.enAttente = null;
    }
  }
  await pause(100);
  for (let vides = 0; vides < 2;) vides = (await tirerUneFois(hote)) === 0 ? vides + 1 : 0;
  await hote.tuer();

  const acceptes = telephones.flatMap((t) => t.acceptes);
  const manquants = acceptes.filter((op) => !proprietaire.base.has(op));
  const inconnus = [...proprietaire.base.keys()].filter((op) => !acceptes.includes(op));
  console.log(`${arrets} kills (SIGKILL at a random moment under the same load, pulls every 150 ms):`);
  console.log(`  changes answered 200: ${acceptes.length}; in the owner's database: ${proprietaire.base.size}`);
  console.log(`  missing: ${manquants.length}; never answered yet applied: ${inconnus.length}`);
  console.log(`  handed over again after a kill (skipped by op_uuid): ${proprietaire.repetes}`);
  if (manquants.length > 0 || new Set(acceptes).size !== acceptes.length) process.exitCode = 1;
} finally {
  rmSync(dossier, { recursive: true, force: true });
}
