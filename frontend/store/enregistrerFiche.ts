/**
 * The two ordinary ways to change business records: upsert and bulk delete. Each runs in one
 * transaction over the module store, the journal and the `meta` rows (tombstones, counts), so a
 * failure anywhere leaves all of them as they were. Each save costs two rounds of requests: every
 * read is issued at once, then every write; the journal digest is computed synchronously in
 * between, so the transaction never waits on anything but its own requests.
 */
import type { Valeurs } from '../model/types';
import { horodatageIso } from './horodatageIso';
import { base, type LigneCle } from './base';
import { attendreRequete } from './attendreRequete';
import { derniereEntree, derniereEntreeDe, entreeSuivante } from './journaliser';
import { texteIdentite, type Fiche } from './Enveloppe';
import { CLE_TOMBSTONES, fusionnerTombstones, listeTombstones } from './fusionnerTombstones';
import { ajusterComptes, CLE_COMPTES } from './compterFiches';
import { estFormation } from './lireFiches';
import { nouvelUuid } from './nouvelUuid';

/**
 * Creates or updates a record. A repeated delivery (same `op_uuid` as the stored record)
 * returns the stored record untouched. Training writes (`formation` true) are flagged and leave
 * neither journal entry nor tombstone change.
 */
export async function enregistrerFiche(table: string, valeurs: Valeurs, utilisateur: string, formation = false): Promise<Fiche> {
  const maintenant = horodatageIso();
  const id = texteIdentite(valeurs.id) ?? nouvelUuid();
  const operation = texteIdentite(valeurs.op_uuid) ?? nouvelUuid();
  const store = base.fiches(table);

  return base.transaction('rw', [store, base.journal, base.meta], async (transaction) => {
    // Reads and plain writes go straight to the IndexedDB transaction: through Dexie's layers
    // they cost more than the requests themselves. The journal append stays a Dexie write, so
    // hooks on the journal still apply.
    const idb = transaction.idbtrans;
    const meta = idb.objectStore(base.meta.name);
    const [stockee, tombstones, comptes, dernier] = await Promise.all([
      attendreRequete<Fiche | undefined>(idb.objectStore(table).get(id)),
      formation ? undefined : attendreRequete<LigneCle | undefined>(meta.get(CLE_TOMBSTONES)),
      attendreRequete<LigneCle | undefined>(meta.get(CLE_COMPTES)),
      formation ? undefined : derniereEntreeDe(idb),
    ]);
    if (stockee && stockee.op_uuid === operation) return stockee;

    const versionStockee = Number(stockee?.version_enregistrement);
    const fiche: Fiche = {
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
    const ecritures: Promise<unknown>[] = [attendreRequete(idb.objectStore(table).put(fiche))];

    const nouveauxComptes = ajusterComptes(
      comptes?.valeur,
      table,
      stockee ? 0 : 1,
      Number(formation) - Number(estFormation(stockee)),
    );
    if (nouveauxComptes) ecritures.push(attendreRequete(meta.put({ cle: CLE_COMPTES, valeur: nouveauxComptes })));

    if (!formation) {
      // A record written again after its deletion is alive: its marker goes.
      if (Array.isArray(tombstones?.valeur)) {
        const restants = listeTombstones(tombstones.valeur).filter((m) => !(m.table === table && m.id === id));
        if (restants.length !== tombstones.valeur.length)
          ecritures.push(base.meta.put({ cle: CLE_TOMBSTONES, valeur: restants }));
      }
      const action = stockee ? 'MODIFICATION' : 'CREATION';
      const entree = entreeSuivante(dernier, utilisateur, action, `${table}:${id}`, `version=${fiche.version_enregistrement}`);
      ecritures.push(base.journal.add(entree));
    }
    await Promise.all(ecritures);
    return fiche;
  });
}

/**
 * Deletes the given ids and leaves a marker for every one of them, stored or not, so other
 * devices learn of the deletion. Journaled in every mode. Returns the number of ids given.
 */
export async function supprimerFiches(table: string, ids: readonly string[], utilisateur: string): Promise<number> {
  if (ids.length === 0) return 0;
  const maintenant = horodatageIso();
  const store = base.fiches(table);

  await base.transaction('rw', [store, base.journal, base.meta], async () => {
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
    const nouveauxComptes = ajusterComptes(comptes?.valeur, table, -presentes.length, -presentes.filter(estFormation).length);
    if (nouveauxComptes) ecritures.push(base.meta.put({ cle: CLE_COMPTES, valeur: nouveauxComptes }));
    await Promise.all(ecritures);
  });
  return ids.length;
}
