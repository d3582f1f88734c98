/**
 * Puts a backup back: the module stores present in it are replaced whole, the identity row is
 * replaced when the backup has one, and one journal entry records the restore. The content is
 * checked whole first and every write happens in one transaction, so a refused file or a failing
 * write leaves the database exactly as it was. Accounts, invitations, training progress and
 * earlier journal entries are not touched.
 *
 * The records it brings back must not be deleted again by the next package exchange: the
 * deletion markers this device keeps for them go (the backup carries none of its own), and the
 * restore time of each replaced store is kept, so markers dated before it that other devices
 * still carry are ignored when they come back. The journal entry counts the markers removed.
 */
import type { Valeurs } from '../../model/types';
import { base } from '../base';
import { CLE_COMPTES } from '../compterFiches';
import { estFormation } from '../lireFiches';
import { journaliser } from '../journaliser';
import { nouvelUuid } from '../nouvelUuid';
import { verifierContenuSauvegarde } from './verifierContenuSauvegarde';
import { CLE_EXEMPLES_LOCAUX, idsExemplesCatalogue, lireExemplesLocaux } from '../exemplesLocaux';
import { moduleParTable } from '../../model/catalogue/catalogue';
import { CLE_TOMBSTONES, listeTombstones } from '../fusionnerTombstones';
import { CLE_RESTAURATIONS, lireRestaurations } from '../restaurationsModules';
import { horodatageIso } from '../horodatageIso';

/** The `parametres` row of the organisation identity. */
const CLE_STRUCTURE = 'structure';

export interface ResultatRestauration {
  tablesRestaurees: number;
  lignesRestaurees: number;
  /** Rows of the file left out by the record check; present only when some were. */
  lignesIgnorees?: number;
  /** Deletion markers of restored records that were removed; present only when some were. */
  tombstonesEffaces?: number;
  structure?: Record<string, unknown>;
}

export async function restaurerSauvegarde(contenu: unknown, utilisateur: string): Promise<ResultatRestauration> {
  const { tables, lignesIgnorees, structure } = verifierContenuSauvegarde(contenu);
  const stores = tables.map(({ table }) => base.fiches(table));
  const lignesRestaurees = tables.reduce((somme, { lignes }) => somme + lignes.length, 0);
  const maintenant = horodatageIso();
  let tombstonesEffaces = 0;
  await base.transaction('rw', [...stores, base.parametres, base.meta, base.journal], async () => {
    const comptes = { ...((await base.meta.get(CLE_COMPTES))?.valeur as Record<string, unknown> | undefined) };
    for (const [i, { table, lignes }] of tables.entries()) {
      const store = stores[i]!;
      await store.clear();
      await store.bulkAdd(lignes as Valeurs[]);
      // A new revision tells the records kept in memory that the store changed whole.
      comptes[table] = { total: lignes.length, formation: lignes.filter(estFormation).length, revision: nouvelUuid() };
    }
    await base.meta.put({ cle: CLE_COMPTES, valeur: comptes });
    // A replaced store holds the file's samples, if any, under the catalogue's sample ids; only
    // those can be removed as samples afterwards (the file may hold records flagged elsewhere).
    const locaux = lireExemplesLocaux((await base.meta.get(CLE_EXEMPLES_LOCAUX))?.valeur);
    for (const { table } of tables) locaux[table] = idsExemplesCatalogue(moduleParTable(table)!);
    await base.meta.put({ cle: CLE_EXEMPLES_LOCAUX, valeur: locaux });
    if (structure) await base.parametres.put({ cle: CLE_STRUCTURE, valeur: structure });

    const restaurees = new Map(tables.map(({ table, lignes }) => [table, new Set(lignes.map((ligne) => ligne['id']))]));
    const tombstones = await base.meta.get(CLE_TOMBSTONES);
    const liste = listeTombstones(tombstones?.valeur);
    const restants = liste.filter((m) => !restaurees.get(m.table)?.has(m.id));
    tombstonesEffaces = liste.length - restants.length;
    if (tombstonesEffaces > 0) await base.meta.put({ cle: CLE_TOMBSTONES, valeur: restants });
    const restaurations = lireRestaurations((await base.meta.get(CLE_RESTAURATIONS))?.valeur);
    for (const { table } of tables) restaurations[table] = maintenant;
    await base.meta.put({ cle: CLE_RESTAURATIONS, valeur: restaurations });

    const details = `tables=${tables.length};lignes=${lignesRestaurees}`;
    await journaliser(
      utilisateur,
      'RESTAURATION_SAUVEGARDE',
      'base_locale',
      tombstonesEffaces > 0 ? `${details};tombstones_effaces=${tombstonesEffaces}` : details,
    );
  });
  return {
    tablesRestaurees: tables.length,
    lignesRestaurees,
    ...(lignesIgnorees > 0 ? { lignesIgnorees } : {}),
    ...(tombstonesEffaces > 0 ? { tombstonesEffaces } : {}),
    ...(structure ? { structure } : {}),
  };
}
