/**
 * The page side of the store benchmarks. Each measure resets the database, runs the store's own
 * code, then the raw IndexedDB or hashing work it is compared with, in the same page.
 */
import { sha256 } from '@noble/hashes/sha2.js';
import { bytesToHex } from '@noble/hashes/utils.js';
import { base } from '../../frontend/store/base';
import { enregistrerFiche } from '../../frontend/store/enregistrerFiche';
import { verifierJournal } from '../../frontend/store/journaliser';
import { HASH_INITIAL, horodatageSuivant, texteChainage, type EntreeJournal } from '../../frontend/store/EntreeJournal';
import { nouvelUuid } from '../../frontend/store/nouvelUuid';
import { compterFichesLocales } from '../../frontend/shell/compterFichesLocales';
import { CATALOGUE, INVITES } from '../../frontend/model/catalogue/catalogue';
import { lireFiches } from '../../frontend/store/lireFiches';
import { cacheFiches } from '../../frontend/store/cacheFiches';
import { listeVisible } from '../../frontend/workspace/module/listeVisible';
import { preparerListe } from '../../frontend/workspace/module/preparerListeModule';
import { cartesIndicateurs } from '../../frontend/workspace/module/cartesIndicateurs';
import { trierParModification } from '../../frontend/workspace/module/ordreDeChargement';
import { fichierSauvegardeBase64 } from '../../frontend/store/sauvegarde/fichierSauvegardeBase64';
import { restaurerFichierSauvegarde } from '../../frontend/store/sauvegarde/restaurerFichierSauvegarde';
import {
  exporterSauvegardeEnTravailleur,
  restaurerSauvegardeEnTravailleur,
} from '../../frontend/store/sauvegarde/sauvegardeEnTravailleur';
import { octetsBase64 } from '../../frontend/documents/output/enregistrerFichier';
import { texteInstantane } from '../../frontend/sharing/owner/texteInstantane';
import { construireInstantane } from '../../frontend/sharing/owner/construireInstantane';
import { STRUCTURE_DEFAUT } from '../../frontend/documents/identity/Structure';

const encodeur = new TextEncoder();
const empreinte = (texte: string) => bytesToHex(sha256(encodeur.encode(texte)));

async function baseVide(): Promise<void> {
  base.close();
  await base.delete();
  await base.open();
}

const mediane = (valeurs: number[]) => [...valeurs].sort((a, b) => a - b)[Math.floor(valeurs.length / 2)]!;

/** Times `travail` `fois` times; `preparer`, untimed, runs before each. */
async function chronometrer(fois: number, travail: () => Promise<unknown>, preparer?: () => Promise<void>): Promise<number[]> {
  const durees: number[] = [];
  for (let i = 0; i < fois; i++) {
    await preparer?.();
    const debut = performance.now();
    await travail();
    durees.push(performance.now() - debut);
  }
  return durees;
}

/**
 * Starts watching the page's long tasks (over 50 ms, Long Tasks API). The returned function
 * stops and gives the longest one in milliseconds, 0 when there was none.
 */
function sonderTaches(): () => number {
  const longues: number[] = [];
  const observateur = new PerformanceObserver((liste) => {
    for (const tache of liste.getEntries()) longues.push(tache.duration);
  });
  observateur.observe({ type: 'longtask' });
  return () => {
    for (const tache of observateur.takeRecords()) longues.push(tache.duration);
    observateur.disconnect();
    return Math.max(0, ...longues);
  };
}

function ouvrirBaseBrute(): Promise<IDBDatabase> {
  return new Promise((resolve, reject) => {
    indexedDB.deleteDatabase('banc_brut');
    const ouverture = indexedDB.open('banc_brut', 1);
    ouverture.onupgradeneeded = () => {
      ouverture.result.createObjectStore('fiches', { keyPath: 'id' });
      ouverture.result.createObjectStore('journal', { keyPath: 'id' }).createIndex('horodatage', 'horodatage');
    };
    ouverture.onsuccess = () => resolve(ouverture.result);
    ouverture.onerror = () => reject(ouverture.error);
  });
}

/**
 * The reference save: one read-write transaction that reads the stored record and the journal's
 * last entry side by side, then writes the record and its chained entry.
 */
function ecrireBrut(bd: IDBDatabase, fiche: Record<string, unknown> & { id: string }): Promise<void> {
  return new Promise((resolve, reject) => {
    const transaction = bd.transaction(['fiches', 'journal'], 'readwrite');
    transaction.oncomplete = () => resolve();
    transaction.onerror = () => reject(transaction.error);
    const fiches = transaction.objectStore('fiches');
    const journal = transaction.objectStore('journal');
    let attendus = 2;
    let stockee: unknown;
    let dernier: EntreeJournal | undefined;
    const suite = () => {
      if (--attendus > 0) return;
      fiches.put({ ...(stockee as object), ...fiche });
      const entree: EntreeJournal = {
        id: nouvelUuid(),
        horodatage: horodatageSuivant(dernier?.horodatage),
        utilisateur: 'awa',
        action: stockee ? 'MODIFICATION' : 'CREATION',
        cible: `fiches:${fiche.id}`,
        details: 'version=1',
        hash_precedent: dernier?.hash_courant ?? HASH_INITIAL,
        hash_courant: '',
      };
      entree.hash_courant = empreinte(texteChainage(entree));
      journal.add(entree);
    };
    const lecture = fiches.get(fiche.id);
    lecture.onsuccess = () => {
      stockee = lecture.result;
      suite();
    };
    const curseur = journal.index('horodatage').openCursor(null, 'prev');
    curseur.onsuccess = () => {
      dernier = curseur.result?.value as EntreeJournal | undefined;
      suite();
    };
  });
}

/** Mean time of one save, store against raw, in alternating rounds so drift hits both alike. */
export async function mesurerEcriture(tours = 4, parTour = 500): Promise<Record<string, number>> {
  await baseVide();
  const bd = await ouvrirBaseBrute();
  let n = 0;
  const valeurs = () => ({ nom_invite: `Invité ${++n}`, quantite: n % 9, prix_unitaire: 15000 });
  // Warm-up of both paths (JIT, database files).
  for (let i = 0; i < 200; i++) await enregistrerFiche('invites_tables', valeurs(), 'awa');
  for (let i = 0; i < 200; i++) await ecrireBrut(bd, { id: nouvelUuid(), ...valeurs() });
  let fiche = 0;
  let brut = 0;
  for (let t = 0; t < tours; t++) {
    fiche += (
      await chronometrer(1, async () => {
        for (let i = 0; i < parTour; i++) await enregistrerFiche('invites_tables', valeurs(), 'awa');
      })
    )[0]!;
    brut += (
      await chronometrer(1, async () => {
        for (let i = 0; i < parTour; i++) await ecrireBrut(bd, { id: nouvelUuid(), ...valeurs() });
      })
    )[0]!;
  }
  bd.close();
  const total = tours * parTour;
  return { enregistrerFiche_ms: fiche / total, brut_ms: brut / total, rapport: fiche / brut };
}

/** Every value of `source` (a store or an index) by one plain IndexedDB getAll. */
function toutLire<T>(source: IDBObjectStore | IDBIndex): Promise<T[]> {
  return new Promise((ok, ko) => {
    const requete = source.getAll();
    requete.onsuccess = () => ok(requete.result as T[]);
    requete.onerror = () => ko(requete.error);
  });
}

/** The raw reference: the journal read in chain order with one plain getAll, then the chain hashed. */
async function verifierBrut(): Promise<boolean> {
  await base.open();
  const transaction = base.backendDB().transaction('journal', 'readonly');
  const entrees = await toutLire<EntreeJournal>(transaction.objectStore('journal').index('horodatage'));
  let attendu = HASH_INITIAL;
  for (const entree of entrees) {
    if (entree.hash_precedent !== attendu || empreinte(texteChainage(entree)) !== entree.hash_courant) return false;
    attendu = entree.hash_courant;
  }
  return true;
}

/**
 * Median time of verifierJournal over `nombre` entries against the raw reference (plain
 * IndexedDB read, then hashing), against hashing the same chain in memory, and against reads alone.
 */
export async function mesurerVerification(nombre = 20_000, fois = 3): Promise<Record<string, number>> {
  await baseVide();
  const debut = Date.parse('2026-01-01T00:00:00.000Z');
  const entrees: EntreeJournal[] = [];
  let precedent = HASH_INITIAL;
  for (let i = 0; i < nombre; i++) {
    const entree: EntreeJournal = {
      id: nouvelUuid(),
      horodatage: new Date(debut + i).toISOString(),
      utilisateur: 'awa',
      action: 'MODIFICATION',
      cible: `invites_tables:${nouvelUuid()}`,
      details: `version=${i}`,
      hash_precedent: precedent,
      hash_courant: '',
    };
    entree.hash_courant = empreinte(texteChainage(entree));
    precedent = entree.hash_courant;
    entrees.push(entree);
  }
  await base.journal.bulkAdd(entrees);
  const textes = entrees.map(texteChainage);

  await verifierJournal();
  const verification = await chronometrer(fois, async () => {
    const resultat = await verifierJournal();
    if (!resultat.intact || resultat.total !== nombre) throw new Error('journal attendu intact');
  });
  const subtil = await chronometrer(fois, () =>
    Promise.all(textes.map((t) => crypto.subtle.digest('SHA-256', encodeur.encode(t)))),
  );
  const synchrone = await chronometrer(fois, async () => textes.map(empreinte));
  const lecture = await chronometrer(fois, () => base.journal.orderBy('horodatage').toArray());
  const lectureIndex = await chronometrer(fois, () =>
    toutLire(base.backendDB().transaction('journal', 'readonly').objectStore('journal').index('horodatage')),
  );
  const lectureStore = await chronometrer(fois, () =>
    toutLire(base.backendDB().transaction('journal', 'readonly').objectStore('journal')),
  );
  const brut = await chronometrer(fois, async () => {
    if (!(await verifierBrut())) throw new Error('chaîne brute attendue intacte');
  });
  return {
    verifierJournal_ms: mediane(verification),
    brut_lecture_hachage_ms: mediane(brut),
    hachage_subtle_ms: mediane(subtil),
    hachage_noble_ms: mediane(synchrone),
    lecture_dexie_ms: mediane(lecture),
    getAll_index_ms: mediane(lectureIndex),
    getAll_store_ms: mediane(lectureStore),
    rapport_brut: mediane(verification) / mediane(brut),
    rapport_subtle: mediane(verification) / mediane(subtil),
  };
}

/**
 * Empties the database and writes `nombre` records spread evenly over the five modules, each
 * with its envelope and the fields `champs` gives for its position; returns the records per module.
 */
async function remplirModules(nombre: number, champs: (i: number) => Record<string, unknown>): Promise<number> {
  await baseVide();
  const parModule = Math.floor(nombre / CATALOGUE.length);
  const maintenant = new Date().toISOString();
  for (const definition of CATALOGUE) {
    const fiches = Array.from({ length: parModule }, (_, i) => ({
      id: nouvelUuid(),
      op_uuid: nouvelUuid(),
      version_enregistrement: 1,
      cree_le: maintenant,
      modifie_le: maintenant,
      est_exemple: false,
      ...champs(i),
    }));
    await base.fiches(definition.table).bulkPut(fiches);
  }
  return parModule;
}

/** The per-module counts over `nombre` records (a tenth of them training records). */
export async function mesurerComptes(nombre = 20_000, fois = 5): Promise<Record<string, number>> {
  const parModule = await remplirModules(nombre, (i) => ({ est_formation: i % 10 === 0, libelle: `Fiche ${i}` }));
  const premier = await chronometrer(1, compterFichesLocales);
  const comptes = await compterFichesLocales();
  const attendu = parModule - Math.ceil(parModule / 10);
  if (Object.values(comptes).some((c) => c !== attendu)) throw new Error(`comptes faux : ${JSON.stringify(comptes)}`);
  const suivants = await chronometrer(fois, compterFichesLocales);
  const bruts = await chronometrer(fois, () => Promise.all(CATALOGUE.map((d) => base.fiches(d.table).count())));
  return { premier_comptage_ms: premier[0]!, comptage_ms: mediane(suivants), count_seul_ms: mediane(bruts) };
}

/** Where opening a module of `nombre` guests spends its time: the read, then the list rules. */
export async function mesurerOuverture(nombre = 20_000, fois = 3): Promise<Record<string, number>> {
  await baseVide();
  const maintenant = new Date().toISOString();
  const fiches = Array.from({ length: nombre }, (_, i) => ({
    id: `invite-${i}`,
    op_uuid: `op-${i}`,
    version_enregistrement: 1,
    cree_le: maintenant,
    modifie_le: new Date(Date.UTC(2026, 10, 1) + i * 1000).toISOString(),
    est_exemple: false,
    est_formation: false,
    reference_invite: `INV-${i}`,
    code_ceremonie: 'CER-001',
    nom_invite: `Famille Ngoma ${i}`,
    telephone: '+242 06 612 34 56',
    cote_famille: 'Amis & Collègues',
    plan_table: `Table ${1 + (i % 120)}`,
    date_rsvp: '14/02/2027',
    quantite: 1 + (i % 6),
    prix_unitaire: 15000,
    montant_total: (1 + (i % 6)) * 15000,
    statut: 'Confirmé',
  }));
  await base.fiches(INVITES.table).bulkPut(fiches);
  const table = INVITES.table;
  const dexie = await chronometrer(fois, () => base.fiches(table).toArray());
  const brut = await chronometrer(fois, async () => {
    await base.open();
    const idb = base.backendDB();
    return new Promise((ok, ko) => {
      const requete = idb.transaction(table, 'readonly').objectStore(table).getAll();
      requete.onsuccess = () => ok(requete.result);
      requete.onerror = () => ko(requete.error);
    });
  });
  // Reopening the database drops the records kept in memory: the next read is a first one.
  const froide = async () => {
    base.close();
    await base.open();
  };
  const premiere = await chronometrer(fois, () => lireFiches(table, false), froide);
  const prechauffage: number[] = [];
  const tachesPrechauffage: number[] = [];
  for (let i = 0; i < fois; i++) {
    await froide();
    const sonde = sonderTaches();
    const debut = performance.now();
    await cacheFiches.prechauffer([table]);
    prechauffage.push(performance.now() - debut);
    tachesPrechauffage.push(sonde());
  }
  const lues = await lireFiches(table, false);
  const enMemoire = await chronometrer(fois, () => lireFiches(table, false));
  const tri = await chronometrer(fois, async () => trierParModification(lues));
  const ordre = trierParModification(lues);
  const criteres = { recherche: '', filtreStatut: 'TOUS', colonne: 'plan_table', sens: 'asc' as const };
  // The list keeps sort keys and search texts per record object: records read afresh need them
  // computed again, records kept in memory do not.
  const neuves = await Promise.all(Array.from({ length: fois }, () => base.fiches(table).toArray()));
  const visiblesNeuves = await chronometrer(fois, async () =>
    listeVisible(trierParModification(neuves.pop()!), INVITES, criteres),
  );
  // The background preparation of records read afresh, then the list on the records it prepared.
  const preparation: number[] = [];
  const tachesPreparation: number[] = [];
  const visiblesPreparees: number[] = [];
  for (let i = 0; i < fois; i++) {
    const relues = await base.fiches(table).toArray();
    // The read's own task (copying the records out) must not count as the preparation's.
    await new Promise((ok) => setTimeout(ok, 0));
    const sonde = sonderTaches();
    const debut = performance.now();
    await preparerListe(relues, INVITES, 'plan_table', () => false);
    preparation.push(performance.now() - debut);
    tachesPreparation.push(sonde());
    const ordreRelu = trierParModification(relues);
    const avant = performance.now();
    listeVisible(ordreRelu, INVITES, criteres);
    visiblesPreparees.push(performance.now() - avant);
  }
  listeVisible([...ordre], INVITES, criteres);
  const visibles = await chronometrer(fois, async () => listeVisible([...ordre], INVITES, criteres));
  const liste = listeVisible(ordre, INVITES, criteres);
  const indicateurs = await chronometrer(fois, async () => cartesIndicateurs(INVITES, liste, 'FCFA'));
  return {
    toArray_dexie_ms: mediane(dexie),
    getAll_brut_ms: mediane(brut),
    premiere_lecture_ms: mediane(premiere),
    prechauffage_par_lots_ms: mediane(prechauffage),
    tache_longue_max_prechauffage_ms: Math.max(...tachesPrechauffage),
    lecture_en_memoire_ms: mediane(enMemoire),
    tri_chargement_ms: mediane(tri),
    liste_visible_fiches_relues_ms: mediane(visiblesNeuves),
    liste_visible_fiches_gardees_ms: mediane(visibles),
    preparation_liste_ms: mediane(preparation),
    tache_longue_max_preparation_ms: Math.max(...tachesPreparation),
    liste_visible_fiches_preparees_ms: mediane(visiblesPreparees),
    indicateurs_ms: mediane(indicateurs),
  };
}

/** Runs `travail` once with the longest main-thread task it caused (Long Tasks API; 0 when none passed 50 ms). */
async function sonder<T>(travail: () => Promise<T>): Promise<{ ms: number; tache: number; resultat: T }> {
  // The work queued before must not count as this one's.
  await new Promise((ok) => setTimeout(ok, 0));
  const sonde = sonderTaches();
  const debut = performance.now();
  const resultat = await travail();
  const ms = performance.now() - debut;
  // Long task entries arrive after their task ends.
  await new Promise((ok) => setTimeout(ok, 100));
  return { ms, tache: sonde(), resultat };
}

/**
 * An encrypted backup of `nombre` records spread over the five modules: the export up to the
 * base64 text the file saver receives, then the restore from the chosen file, each on the page
 * and in the backup worker, with the longest main-thread task of each and the file size.
 */
export async function mesurerSauvegarde(nombre = 20_000): Promise<Record<string, number>> {
  const parModule = await remplirModules(nombre, (i) => ({
    est_formation: false,
    reference: `REF-${i}`,
    libelle: `Famille Mabiala ${i} — réception`,
    montant: 25000 + i,
    statut: 'Confirmé',
  }));
  const structure = { nomOrganisme: 'Banc' };
  const page = await sonder(() => fichierSauvegardeBase64(structure, 'phrase-du-banc'));
  const fichier = new Blob([octetsBase64(page.resultat)]);
  const restaurationPage = await sonder(() => restaurerFichierSauvegarde(fichier, 'phrase-du-banc', 'banc'));
  const travailleur = await sonder(() => exporterSauvegardeEnTravailleur(structure, 'phrase-du-banc'));
  // What the browser-mode bridge does with the file on the page before sending it.
  const remise = await sonder(async () =>
    JSON.stringify({ commande: 'enregistrer_fichier', arguments: { base64: travailleur.resultat } }),
  );
  const restaurationTravailleur = await sonder(() => restaurerSauvegardeEnTravailleur(fichier, 'phrase-du-banc', 'banc'));
  for (const { resultat } of [restaurationPage, restaurationTravailleur]) {
    if (resultat.lignesRestaurees !== parModule * CATALOGUE.length) throw new Error('restauration incomplète');
  }
  return {
    export_page_ms: page.ms,
    export_page_tache_max_ms: page.tache,
    restauration_page_ms: restaurationPage.ms,
    restauration_page_tache_max_ms: restaurationPage.tache,
    export_travailleur_ms: travailleur.ms,
    export_travailleur_tache_max_ms: travailleur.tache,
    remise_pont_ms: remise.ms,
    restauration_travailleur_ms: restaurationTravailleur.ms,
    restauration_travailleur_tache_max_ms: restaurationTravailleur.tache,
    fichier_octets: fichier.size,
    base64_octets: travailleur.resultat.length,
  };
}

/**
 * The owner's snapshot with `nombre` records over the five modules: built on the page (records
 * read, then again from memory) and in the snapshot worker (the same two), with the longest
 * main-thread task of each, and the bridge's wrapping of the text.
 */
export async function mesurerInstantane(nombre = 20_000): Promise<Record<string, number>> {
  await remplirModules(nombre, (i) => ({
    est_formation: false,
    nom_invite: `Famille Mabiala ${i}`,
    libelle: `Famille Mabiala ${i} — réception`,
    montant: 25000 + i,
    statut: 'Confirmé',
  }));
  const memoire = { invitations: [], structure: STRUCTURE_DEFAUT };
  const page = await sonder(() => texteInstantane(memoire));
  const pageEnMemoire = await sonder(() => texteInstantane(memoire));
  const travailleur = await sonder(() => construireInstantane(memoire));
  const travailleurEnMemoire = await sonder(() => construireInstantane(memoire));
  if (travailleur.resultat !== pageEnMemoire.resultat) throw new Error('instantanés différents');
  const remise = await sonder(async () =>
    JSON.stringify({ commande: 'maj_snapshot_wifi', arguments: { snapshotJson: travailleur.resultat } }),
  );
  return {
    page_ms: page.ms,
    page_tache_max_ms: page.tache,
    page_en_memoire_ms: pageEnMemoire.ms,
    page_en_memoire_tache_max_ms: pageEnMemoire.tache,
    travailleur_ms: travailleur.ms,
    travailleur_tache_max_ms: travailleur.tache,
    travailleur_en_memoire_ms: travailleurEnMemoire.ms,
    travailleur_en_memoire_tache_max_ms: travailleurEnMemoire.tache,
    remise_pont_ms: remise.ms,
    remise_pont_tache_max_ms: remise.tache,
    texte_octets: travailleur.resultat.length,
  };
}

Object.assign(globalThis, {
  bancStockage: { mesurerEcriture, mesurerVerification, mesurerComptes, mesurerOuverture, mesurerSauvegarde, mesurerInstantane },
});
