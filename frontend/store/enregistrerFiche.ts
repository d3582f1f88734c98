/**
 * The two ordinary ways to change business records: upsert and bulk delete. Each runs in one
 * transaction over the module store, the journal and the tombstone row, so a failure anywhere
 * leaves all three as they were.
 */
import type { Valeurs } from '../model/types';
import { horodatageIso } from './horodatageIso';
import { base } from './base';
import { journaliser } from './journaliser';
import { texteIdentite, type Fiche } from './Enveloppe';
import { CLE_TOMBSTONES, fusionnerTombstones, listeTombstones } from './fusionnerTombstones';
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

  return base.transaction('rw', [store, base.journal, base.meta], async () => {
    const stockee = (await store.get(id)) as Fiche | undefined;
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
    await store.put(fiche);

    if (!formation) {
      // A record written again after its deletion is alive: its marker goes.
      const ligne = await base.meta.get(CLE_TOMBSTONES);
      if (Array.isArray(ligne?.valeur)) {
        const restants = listeTombstones(ligne.valeur).filter((m) => !(m.table === table && m.id === id));
        if (restants.length !== ligne.valeur.length) await base.meta.put({ cle: CLE_TOMBSTONES, valeur: restants });
      }
      await journaliser(
        utilisateur,
        stockee ? 'MODIFICATION' : 'CREATION',
        `${table}:${id}`,
        `version=${fiche.version_enregistrement}`,
      );
    }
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
    await store.bulkDelete([...ids]);
    const liste = listeTombstones((await base.meta.get(CLE_TOMBSTONES))?.valeur);
    const marqueurs = ids.map((id) => ({ table, id, deleted_at: maintenant, deleted_by: utilisateur }));
    await base.meta.put({ cle: CLE_TOMBSTONES, valeur: fusionnerTombstones(liste, marqueurs) });
    await journaliser(utilisateur, 'SUPPRESSION_GROUPEE', table, `nb=${ids.length}`);
  });
  return ids.length;
}
