// What the sharing benches share: HTTP exchanges on loopback, host commands through browser mode's
// bridge, the secret hash of accounts, a phone's sign-in, and a wedding of generated records.
import { pbkdf2Sync, randomBytes, randomUUID } from 'node:crypto';
import { readFileSync } from 'node:fs';
import { request } from 'node:http';
import { join, resolve } from 'node:path';

const racine = resolve(import.meta.dirname, '..');

/** One HTTP exchange on loopback: status, headers and the body bytes as received. `depuis` picks
 * the local address (any of 127.0.0.0/8), so that clients look like separate devices. */
export function echanger(port, methode, chemin, { entetes = {}, corps, depuis } = {}) {
  return new Promise((ok, ko) => {
    // A declared length: neither server reads chunked bodies.
    const headers = corps === undefined ? entetes : { ...entetes, 'Content-Length': Buffer.byteLength(corps) };
    const options = { host: '127.0.0.1', port, method: methode, path: chemin, headers, localAddress: depuis };
    const requete = request(options, (reponse) => {
      const morceaux = [];
      reponse.on('data', (m) => morceaux.push(m));
      reponse.on('end', () => ok({ statut: reponse.statusCode, entetes: reponse.headers, octets: Buffer.concat(morceaux) }));
      reponse.on('error', ko);
    });
    requete.on('error', ko);
    if (corps !== undefined) requete.write(corps);
    requete.end();
  });
}

/** A host command through browser mode's bridge, with this launch's key. */
export async function commandeHote(adresse, commande, args) {
  const url = new URL(adresse);
  const cle = /cle=([0-9a-f]{64})/.exec(url.hash)[1];
  const origine = `http://127.0.0.1:${url.port}`;
  const reponse = await echanger(Number(url.port), 'POST', '/vontar-pont/invoquer', {
    entetes: { 'Content-Type': 'application/json', Origin: origine, 'X-Vontar-Cle': cle },
    corps: JSON.stringify({ commande, arguments: args }),
  });
  const corps = JSON.parse(reponse.octets.toString('utf8'));
  if (corps.ok !== true) throw new Error(`${commande} : ${corps.erreur}`);
  return typeof corps.valeur === 'string' ? JSON.parse(corps.valeur) : corps.valeur;
}

/** The secret hash of accounts: PBKDF2-SHA-256, 600,000 rounds, 32 bytes, over the hex salt's bytes. */
export const hacher = (secret, selHex) =>
  pbkdf2Sync(Buffer.from(secret, 'utf8'), Buffer.from(selHex, 'hex'), 600_000, 32, 'sha256').toString('hex');

/** A personalised collaborator account (first access done), as the owner device stores it. */
export function compteCollaborateur(identifiant, pin, motDePasse, role = 'gestionnaire') {
  const sel = randomBytes(16).toString('hex');
  return {
    id: randomUUID(),
    identifiant,
    nom_affiche: identifiant,
    nom_complet: `Collaborateur ${identifiant}`,
    role,
    sel_hex: sel,
    pin_hash_hex: hacher(pin, sel),
    mot_de_passe_hash_hex: hacher(motDePasse, sel),
    actif: true,
    premier_acces: false,
    telephone_whatsapp: '+242 06 000 00 00',
    cree_le: new Date().toISOString(),
  };
}

/** Signs in with the hashes already computed for the account's salt. Returns the session token. */
export async function connecter(port, identifiant, pinHash, motDePasseHash, appareil, depuis) {
  const corps = JSON.stringify({
    identifiant,
    pin_hash_hex: pinHash,
    mot_de_passe_hash_hex: motDePasseHash,
    device_label: appareil,
  });
  const reponse = await echanger(port, 'POST', '/api/wifi/login', {
    entetes: { 'Content-Type': 'application/json' },
    corps,
    depuis,
  });
  const lu = JSON.parse(reponse.octets.toString('utf8'));
  if (reponse.statut !== 200) throw new Error(`connexion de ${identifiant} refusée : ${lu.erreur}`);
  return lu.token;
}

/** Signs in as a phone does: the salt, then both hashes. Returns the session token. */
export async function seConnecter(port, identifiant, pin, motDePasse, appareil) {
  const sel = await echanger(port, 'GET', `/api/wifi/salt?identifiant=${encodeURIComponent(identifiant)}`);
  const { sel_hex } = JSON.parse(sel.octets.toString('utf8'));
  return connecter(port, identifiant, hacher(pin, sel_hex), hacher(motDePasse, sel_hex), appareil);
}

const enveloppe = (table, i, valeurs) => {
  const horodatage = new Date(Date.UTC(2026, 8, 1) + i * 60_000).toISOString();
  return {
    id: `${table}-${String(i).padStart(5, '0')}`,
    op_uuid: randomUUID(),
    version_enregistrement: 1 + (i % 3),
    cree_le: horodatage,
    modifie_le: horodatage,
    est_exemple: false,
    est_formation: false,
    ...valeurs,
  };
};
const familles = ['Mabiala', 'Ngoma', 'Bemba', 'Loemba', 'Okemba', 'Moukoko', 'Makaya', 'Nzaba'];
const date = (i) => `${String(1 + (i % 28)).padStart(2, '0')}/${String(1 + (i % 12)).padStart(2, '0')}/2027`;
const ceremonie = (i) => `QZV-2027-${String(1 + (i % 40)).padStart(3, '0')}`;

/** The business fields of the i-th record of each module. */
export const FABRIQUES = {
  ceremonies_mariage: (i) => ({
    code_ceremonie: ceremonie(i),
    intitule_etape: `Étape ${i} — ${['Présentation', 'Dot', 'Mairie', 'Église', 'Réception'][i % 5]}`,
    type_ceremonie: ['Coutumier', 'Civil', 'Religieux', 'Réception'][i % 4],
    lieu_salle: `Salle ${familles[i % 8]}, Brazzaville`,
    date_evenement: date(i),
    responsable_comite: `Tante ${familles[(i + 3) % 8]}`,
    montant_attendu: 500_000 + i * 1000,
    montant_verse: 250_000,
    reste_a_payer: 250_000 + i * 1000,
    statut: ['Planifiée', 'Confirmée', 'Terminée'][i % 3],
    observations: 'Prévoir la délégation de la famille du marié et le protocole d’accueil.',
  }),
  invites_tables: (i) => ({
    reference_invite: `INV-QZV-${String(i).padStart(5, '0')}`,
    code_ceremonie: ceremonie(i),
    nom_invite: `Famille ${familles[i % 8]} ${i}`,
    telephone: `+242 06 ${String(1_000_000 + i).slice(-7)}`,
    cote_famille: ['Famille Mariée', 'Famille Marié', 'Amis & Collègues', 'Invités d’honneur'][i % 4],
    plan_table: `Table ${String(1 + (i % 120)).padStart(2, '0')}`,
    date_rsvp: date(i),
    quantite: 1 + (i % 6),
    prix_unitaire: 15_000,
    montant_total: (1 + (i % 6)) * 15_000,
    statut: ['Confirmé', 'En attente', 'Invitation remise', 'Décliné'][i % 4],
    observations: i % 3 === 0 ? 'Relance confirmation prévue 15 jours avant la réception.' : '',
  }),
  prestataires_mariage: (i) => ({
    reference_prest: `PRE-QZV-${String(i).padStart(5, '0')}`,
    date_echeance: date(i),
    code_ceremonie: ceremonie(i),
    categorie_prest: ['Salle de réception', 'Traiteur & Buffet', 'Décoration & Fleurs', 'Photo & Vidéo'][i % 4],
    prestataire_nom: `Ets ${familles[i % 8]} & Fils`,
    telephone: `+242 05 ${String(2_000_000 + i).slice(-7)}`,
    quantite: 1 + (i % 3),
    prix_unitaire: 350_000,
    montant_total: (1 + (i % 3)) * 350_000,
    montant_verse: 200_000,
    reste_a_payer: (1 + (i % 3)) * 350_000 - 200_000,
    statut: ['Acompte payé', 'Soldé', 'Réservé', 'À confirmer'][i % 4],
    observations: 'Contrat signé, acompte versé en espèces contre reçu.',
  }),
  dot_logistique: (i) => ({
    reference_art: `DOT-QZV-${String(i).padStart(5, '0')}`,
    date_achat: date(i),
    code_ceremonie: ceremonie(i),
    categorie_art: ['Dot coutumière', 'Pagnes & Tissus', 'Boissons', 'Logistique'][i % 4],
    designation_art: `Article ${i} : ${['Pagne wax', 'Casier de bière', 'Dame-jeanne de vin', 'Chaise louée'][i % 4]}`,
    responsable_achat: `Oncle ${familles[(i + 5) % 8]}`,
    quantite_stock: 1 + (i % 24),
    prix_unitaire: 12_500,
    valeur_stock: (1 + (i % 24)) * 12_500,
    statut: ['Acheté', 'À acheter', 'Livré'][i % 3],
    observations: '',
  }),
  budget_mariage: (i) => ({
    reference_mvt: `MVT-QZV-${String(i).padStart(5, '0')}`,
    date_mvt: date(i),
    code_ceremonie: ceremonie(i),
    type_mouvement: i % 4 === 0 ? 'Entrée' : 'Sortie',
    source_poste: ['Contribution famille', 'Traiteur', 'Salle', 'Transport'][i % 4],
    designation: `Mouvement ${i} — ${familles[i % 8]}`,
    mode_paiement: ['Espèces', 'Mobile Money', 'Virement'][i % 3],
    montant_mvt: 25_000 + (i % 40) * 5000,
    statut: ['Validé', 'En attente'][i % 2],
    observations: '',
  }),
};

/** A wedding of `n` records over the five modules, with the fields of each. */
export function mariage(n) {
  const parts = { ceremonies_mariage: 0.02, invites_tables: 0.6, prestataires_mariage: 0.08, dot_logistique: 0.15 };
  const tailles = Object.fromEntries(Object.entries(parts).map(([t, p]) => [t, Math.round(n * p)]));
  tailles.budget_mariage = n - Object.values(tailles).reduce((a, b) => a + b, 0);
  return Object.fromEntries(
    Object.entries(tailles).map(([table, taille]) => [
      table,
      Array.from({ length: taille }, (_, k) => enveloppe(table, k + 1, FABRIQUES[table](k + 1))),
    ]),
  );
}

/** The snapshot text the owner device hands to the sharing server. */
export function instantane(tables, comptes) {
  return JSON.stringify({
    app_nom: 'VONTAR Orvanel Pro',
    app_version: JSON.parse(readFileSync(join(racine, 'package.json'), 'utf8')).version,
    identifiant_paquet: 'com.vontar.orvanel',
    structure: { nomOrganisme: 'Mariage Mireille & Junior', signataireNom: 'Mireille Ngoma', pays: 'Congo' },
    comptes,
    invitations: [],
    tables,
    tombstones: [],
  });
}
