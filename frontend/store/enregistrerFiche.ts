/**
 * The two ordinary ways to change business records: upsert and bulk delete. Each runs in one
 * transaction over the module store, the journal and the `meta` rows (tombstones, counts and
 * revision), so a failure anywhere leaves all of them as they were. Once committed, the write is
 * reported to the records kept in memory.
 */
import type { Valeurs } from '../model/types';
import { horodatageIso } from './horodatageIso';
import { base, connexionBrute, type LigneCle } from './base';
import { attendreRequete } from './attendreRequete';
import { derniereEntree, derniereEntreeDe, entreeSuivante } from './journaliser';
import { texteIdentite, type Fiche } from './Enveloppe';
import { CLE_TOMBSTONES, fusionnerTombstones, listeTombstones } from './fusionnerTombstones';
import { ajusterComptes, CLE_COMPTES, type Revisions } from './compterFiches';
import { estFormation } from './estFormation';
import { nouvelUuid } from './nouvelUuid';
import { cacheFiches } from './cacheFiches';
import { finTransaction } from './finTransaction';

/**
 * Creates or updates a record. A repeated delivery (same `op_uuid` as the stored record)
 * returns the stored record untouched. Training writes (`formation` true) are flagged and leave
 * neither journal entry nor tombstone change. The record returned is frozen.
 *
 * A save is the hot path of the store: it talks to IndexedDB directly, in its own transaction,
 * in two rounds of requests (every read at once, then every write) with the journal digest
 * computed synchronously in between. Through Dexie the same save took nearly twice as long.
 */
export async function enregistrerFiche(table: string, valeurs: Valeurs, utilisateur: string, formation = false): Promise<Fiche> {
  const maintenant = horodatageIso();
  const id = texteIdentite(valeurs.id) ?? nouvelUuid();
  const operation = texteIdentite(valeurs.op_uuid) ?? nouvelUuid();
  const transaction = (await connexionBrute()).transaction([table, base.journal.name, base.meta.name], 'readwrite');
  const fin = finTransaction(transaction);
  let ecriture: { fiche: Fiche; revisions?: Revisions };
  try {
    ecriture = await ecrireFiche(transaction, table, valeurs, utilisateur, formation, { maintenant, id, operation });
  } catch (erreur) {
    // A step that throws (a value that cannot be stored, say) undoes the requests already made.
    fin.catch(() => undefined);
    try {
      transaction.abort();
    } catch {
      // Already finished: the abort event carries the error.
    }
    throw erreur;
  }
  await fin;
  if (ecriture.revisions) cacheFiches.noterEcriture(table, ecriture.revisions, [ecriture.fiche]);
  return Object.freeze(ecriture.fiche);
}

/** The record a save stores over `stockee` (absent for a new one): envelope, version and flags. */
export function ficheEcrite(
  stockee: Fiche | undefined,
  valeurs: Valeurs,
  { maintenant, id, operation, formation }: { maintenant: string; id: string; operation: string; formation: boolean },
): Fiche {
  const versionStockee = Number(stockee?.version_enregistrement);
  return {
    ...stockee,
    ...valeurs,
    id,
    op_uuid: operation,
    version_enregistrement: stockee && Number.isFinite(versionStockee) ? versionStockee + 1 : 1,
    cree_le: stockee?.cree_le || maintenant,
    modifie_le: maintenant,
    est_exemple: (valeurs.est_exemple ?? stockee?.est_exemple) === true,
    est_formation: formation,
  };
}

async function ecrireFiche(
  transaction: IDBTransaction,
  table: string,
  valeurs: Valeurs,
  utilisateur: string,
  formation: boolean,
  { maintenant, id, operation }: { maintenant: string; id: string; operation: string },
): Promise<{ fiche: Fiche; revisions?: Revisions }> {
  const store = transaction.objectStore(table);
  const meta = transaction.objectStore(base.meta.name);
  const [stockee, tombstones, comptes, dernier] = await Promise.all([
    attendreRequete<Fiche | undefined>(store.get(id)),
    formation ? undefined : attendreRequete<LigneCle | undefined>(meta.get(CLE_TOMBSTONES)),
    attendreRequete<LigneCle | undefined>(meta.get(CLE_COMPTES)),
    formation ? undefined : derniereEntreeDe(transaction),
  ]);
  if (stockee && stockee.op_uuid === operation) return { fiche: stockee };

  const fiche = ficheEcrite(stockee, valeurs, { maintenant, id, operation, formation });
  // Requests fail through the transaction (its abort event), so none is awaited here.
  store.put(fiche);
  const { valeur, revisions } = ajusterComptes(
    comptes?.valeur,
    table,
    stockee ? 0 : 1,
    Number(formation) - Number(estFormation(stockee)),
  );
  meta.put({ cle: CLE_COMPTES, valeur });

  if (!formation) {
    // A record written again after its deletion is alive: its marker goes.
    if (Array.isArray(tombstones?.valeur)) {
      const restants = listeTombstones(tombstones.valeur).filter((m) => !(m.table === table && m.id === id));
      if (restants.length !== tombstones.valeur.length) meta.put({ cle: CLE_TOMBSTONES, valeur: restants });
    }
    const action = stockee ? 'MODIFICATION' : 'CREATION';
    const entree = entreeSuivante(dernier, utilisateur, action, `${table}:${id}`, `version=${fiche.version_enregistrement}`);
    transaction.objectStore(base.journal.name).add(entree);
  }
  return { fiche, revisions };
}

/**
 * Deletes the given ids and leaves a marker for every one of them, stored or not, so other
 * devices learn of the deletion. Journaled in every mode. Returns the number of ids given.
 */
export async function supprimerFiches(table: string, ids: readonly string[], utilisateur: string): Promise<number> {
  if (ids.length === 0) return 0;
  const maintenant = horodatageIso();
  const store = base.fiches(table);

  const revisions = await base.transaction('rw', [store, base.journal, base.meta], async () => {
    // The stored records are read only to keep the counts right.
    const [stockees, tombstones, comptes, dernier] = await Promise.all([
      store.bulkGet([...ids]),
      base.meta.get(CLE_TOMBSTONES),
      base.meta.get(CLE_COMPTES),
      derniereEntree(),
    ]);
    const presentes = [...new Map(stockees.flatMap((f) => (f ? [[f.id, f] as const] : []))).values()];
    const marqueurs = ids.map((id) => ({ table, id, deleted_at: maintenant, deleted_by: utilisateur }));
    const ecritures: Promise<unknown>[] = [
      store.bulkDelete([...ids]),
      base.meta.put({ cle: CLE_TOMBSTONES, valeur: fusionnerTombstones(listeTombstones(tombstones?.valeur), marqueurs) }),
      base.journal.add(entreeSuivante(dernier, utilisateur, 'SUPPRESSION_GROUPEE', table, `nb=${ids.length}`)),
    ];
    const { valeur, revisions } = ajusterComptes(
      comptes?.valeur,
      table,
      -presentes.length,
      -presentes.filter(estFormation).length,
    );
    ecritures.push(base.meta.put({ cle: CLE_COMPTES, valeur }));
    await Promise.all(ecritures);
    return revisions;
  });
  cacheFiches.noterEcriture(table, revisions, [], ids);
  return ids.length;
}
