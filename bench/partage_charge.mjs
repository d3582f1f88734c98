// What the whole team's snapshot refreshes cost on the Wi-Fi: the real host in browser mode starts
// its sharing server (through the browser-mode bridge, as the owner's page does) with a wedding of
// 2,000 records and one collaborator, who signs in over HTTP as a phone would. Reports the bytes
// of one refresh, plain and gzip, the load of 30 collaborators refreshing every 4 s, and the
// snapshot route's request rate (wrk) against nginx serving the same gzip bytes (gzip_static).
//   unshare -n bash -c 'ip link set lo up && node bench/partage_charge.mjs [host] [records] [seconds] [connections]'
import { spawn, execFileSync } from 'node:child_process';
import { chmodSync, mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { gunzipSync } from 'node:zlib';
import { demarrerHote } from './hoteBanc.mjs';
import { commandeHote, compteCollaborateur, echanger, instantane, mariage, seConnecter } from './partageBanc.mjs';

const racine = resolve(import.meta.dirname, '..');
const hote = process.argv[2] ?? join(racine, 'build/vontar-orvanel');
const nombre = Number(process.argv[3] ?? 2000);
const secondes = Number(process.argv[4] ?? 10);
const connexions = Number(process.argv[5] ?? 16);
const COLLABORATEURS = 30;
const PERIODE_S = 4;

/** nginx as this user, on `port`, serving `dossier` with gzip_static; returns its stop. */
function demarrerNginx(travail, port) {
  mkdirSync(join(travail, 'nginx'), { recursive: true });
  const t = join(travail, 'nginx');
  writeFileSync(
    join(travail, 'nginx.conf'),
    `worker_processes 2;
pid ${t}/nginx.pid;
error_log ${t}/error.log;
events { worker_connections 1024; }
http {
  access_log off;
  sendfile on;
  client_body_temp_path ${t}; proxy_temp_path ${t}; fastcgi_temp_path ${t}; uwsgi_temp_path ${t}; scgi_temp_path ${t};
  server {
    listen 127.0.0.1:${port};
    root ${travail}/www;
    default_type "application/json; charset=utf-8";
    gzip_static on;
    gzip_vary on;
    add_header Cache-Control no-store;
  }
}
`,
  );
  const nginx = spawn('/usr/sbin/nginx', ['-c', join(travail, 'nginx.conf'), '-p', travail, '-g', 'daemon off;'], {
    stdio: 'ignore',
  });
  return () => nginx.kill();
}

function wrk(url, entetes, fichier) {
  const args = ['-t2', `-c${connexions}`, `-d${secondes}s`];
  for (const [nom, valeur] of Object.entries(entetes)) args.push('-H', `${nom}: ${valeur}`);
  const sortie = execFileSync('/usr/bin/wrk', [...args, url], { encoding: 'utf8' });
  writeFileSync(fichier, sortie);
  const taux = Number(/Requests\/sec:\s*([\d.]+)/.exec(sortie)?.[1] ?? NaN);
  const debit = /Transfer\/sec:\s*(\S+)/.exec(sortie)?.[1] ?? '?';
  const erreurs = [/Non-2xx.*$/m.exec(sortie)?.[0], /Socket errors.*$/m.exec(sortie)?.[0]].filter(Boolean).join('; ');
  return { taux, debit, erreurs };
}

async function attendrePort(port) {
  for (let essai = 0; essai < 100; essai += 1) {
    try {
      return await echanger(port, 'GET', '/');
    } catch {
      await new Promise((ok) => setTimeout(ok, 50));
    }
  }
  throw new Error(`rien n'écoute sur ${port}`);
}

async function principal() {
  const { adresse, arreter } = demarrerHote(hote);
  const travail = mkdtempSync(join(tmpdir(), 'vontar-partage-'));
  let arreterNginx = () => {};
  try {
    const url = await adresse;
    const tables = mariage(nombre);
    const proprietaire = { ...compteCollaborateur('mireille', '246810', ''), role: 'proprietaire' };
    delete proprietaire.mot_de_passe_hash_hex;
    delete proprietaire.premier_acces;
    const collaborateur = compteCollaborateur('junior.collab', '135790', 'motdepasse-42');
    const texte = instantane(tables, [proprietaire, collaborateur]);
    const statut = await commandeHote(url, 'demarrer_serveur_wifi', { port: 47820, snapshotJson: texte });
    const port = statut.port;
    const token = await seConnecter(port, 'junior.collab', '135790', 'motdepasse-42', 'Banc (Node)');
    const autorisation = { Authorization: `Bearer ${token}` };

    const brut = await echanger(port, 'GET', '/api/wifi/snapshot', { entetes: autorisation });
    const gz = await echanger(port, 'GET', '/api/wifi/snapshot', {
      entetes: { ...autorisation, 'Accept-Encoding': 'gzip' },
    });
    if (brut.statut !== 200 || gz.statut !== 200) throw new Error(`instantané refusé : ${brut.statut} ${gz.statut}`);
    if (gz.entetes['content-encoding'] !== 'gzip') throw new Error('réponse non compressée malgré Accept-Encoding: gzip');
    if (!gunzipSync(gz.octets).equals(brut.octets)) throw new Error('la réponse gzip ne redonne pas la réponse brute');
    const lu = JSON.parse(brut.octets.toString('utf8'));
    const fiches = Object.values(lu.tables).reduce((s, l) => s + l.length, 0);
    const mbits = (octets) => ((COLLABORATEURS * octets * 8) / PERIODE_S / 1e6).toFixed(2);

    console.log(`instantané : ${fiches} fiches sur ${Object.keys(lu.tables).length} modules, snapshot ${texte.length} octets`);
    console.log(`un rafraîchissement, corps brut : ${brut.octets.length} octets`);
    console.log(
      `un rafraîchissement, corps gzip : ${gz.octets.length} octets (${((100 * gz.octets.length) / brut.octets.length).toFixed(1)} %)`,
    );
    console.log(
      `${COLLABORATEURS} collaborateurs toutes les ${PERIODE_S} s : brut ${mbits(brut.octets.length)} Mbit/s, gzip ${mbits(gz.octets.length)} Mbit/s`,
    );

    // nginx serves the very bytes of both answers under the same path.
    mkdirSync(join(travail, 'www/api/wifi'), { recursive: true });
    writeFileSync(join(travail, 'www/api/wifi/snapshot'), brut.octets);
    writeFileSync(join(travail, 'www/api/wifi/snapshot.gz'), gz.octets);
    chmodSync(travail, 0o755);
    const portNginx = port + 100;
    arreterNginx = demarrerNginx(travail, portNginx);
    await attendrePort(portNginx);
    const verifie = await echanger(portNginx, 'GET', '/api/wifi/snapshot', { entetes: { 'Accept-Encoding': 'gzip' } });
    if (verifie.entetes['content-encoding'] !== 'gzip' || !verifie.octets.equals(gz.octets))
      throw new Error('nginx ne sert pas le fichier gzip');

    console.log(`wrk -t2 -c${connexions} -d${secondes}s, Accept-Encoding: gzip`);
    const gzip = { 'Accept-Encoding': 'gzip' };
    const base = `http://127.0.0.1:${port}/api/wifi/snapshot`;
    const mesures = {
      'serveur de partage, gzip': wrk(base, { ...autorisation, ...gzip }, join(travail, 'nous-gzip.txt')),
      'serveur de partage, brut': wrk(base, autorisation, join(travail, 'nous-brut.txt')),
      'nginx gzip_static, keep-alive': wrk(`http://127.0.0.1:${portNginx}/api/wifi/snapshot`, gzip, join(travail, 'n.txt')),
      'nginx gzip_static, Connection: close': wrk(
        `http://127.0.0.1:${portNginx}/api/wifi/snapshot`,
        { ...gzip, Connection: 'close' },
        join(travail, 'nc.txt'),
      ),
    };
    for (const [nom, m] of Object.entries(mesures))
      console.log(
        `  ${nom.padEnd(38)} ${m.taux.toFixed(0).padStart(7)} req/s, ${m.debit}/s${m.erreurs ? `  (${m.erreurs})` : ''}`,
      );
    const nous = mesures['serveur de partage, gzip'].taux;
    console.log(`rapport partage gzip / nginx keep-alive : ${(nous / mesures['nginx gzip_static, keep-alive'].taux).toFixed(2)}`);
    console.log(
      `rapport partage gzip / nginx Connection: close : ${(nous / mesures['nginx gzip_static, Connection: close'].taux).toFixed(2)}`,
    );
    // The first gzip reader of a new revision pays for serialising and deflating the shared part;
    // the next ones reuse it.
    const premier = [];
    const suivant = [];
    const chrono = async () => {
      const t = process.hrtime.bigint();
      const r = await echanger(port, 'GET', '/api/wifi/snapshot', { entetes: { ...autorisation, ...gzip } });
      if (r.statut !== 200) throw new Error(`instantané refusé : ${r.statut}`);
      return Number(process.hrtime.bigint() - t) / 1e6;
    };
    for (let i = 0; i < 7; i += 1) {
      await commandeHote(url, 'maj_snapshot_wifi', { snapshotJson: texte });
      premier.push(await chrono());
      suivant.push(await chrono());
    }
    const med = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)].toFixed(1);
    console.log(
      `nouvelle révision, premier lecteur gzip : ${med(premier)} ms ; lecteurs suivants : ${med(suivant)} ms (médianes de 7)`,
    );
    await commandeHote(url, 'arreter_serveur_wifi', {});
  } finally {
    arreterNginx();
    arreter();
    rmSync(travail, { recursive: true, force: true });
  }
}

await principal();
