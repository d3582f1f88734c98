/**
 * Saves a batch of records in one transaction, each exactly as `enregistrerFiche` would save it
 * on its own: its version, its `op_uuid`, its journal entry chained to the previous one. An import
 * of thousands of lines spent most of its time opening and committing one transaction per line;
 * here the counts row, the tombstones and the journal's last entry are read once per batch, every
 * stored record in one round of requests, and every write is issued without waiting.
 *
 * All or nothing: a failure leaves none of the batch written.
 */
import type { Valeurs } from '../model/types';
import { attendreRequete } from './attendreRequete';
import { base, connexionBrute, type LigneCle } from './base';
import { ajusterComptes, CLE_COMPTES } from './compterFiches';
import { ficheEcrite } from './enregistrerFiche';
import { texteIdentite, type Fiche } from './Enveloppe';
import { estFormation } from './estFormation';
import { finTransaction } from './finTransaction';
import { CLE_TOMBSTONES, listeTombstones } from './fusionnerTombstones';
import { horodatageIso } from './horodatageIso';
import { cacheFiches } from './cacheFiches';
import { derniereEntreeDe, entreeSuivante } from './journaliser';
import { nouvelUuid } from './nouvelUuid';

export async function enregistrerLot(
  table: string,
  lot: readonly Valeurs[],
  utilisateur: string,
  formation = false,
): Promise<Fiche[]> {
  if (lot.length === 0) return [];
  const maintenant = horodatageIso();
  const cles = lot.map((valeurs) => ({
    id: texteIdentite(valeurs.id) ?? nouvelUuid(),
    operation: texteIdentite(valeurs.op_uuid) ?? nouvelUuid(),
  }));
  const transaction = (await connexionBrute()).transaction([table, base.journal.name, base.meta.name], 'readwrite');
  const fin = finTransaction(transaction);
  try {
    const store = transaction.objectStore(table);
    const meta = transaction.objectStore(base.meta.name);
    const journal = transaction.objectStore(base.journal.name);
    const [stockees, tombstones, comptes, premier] = await Promise.all([
      Promise.all(cles.map(({ id }) => attendreRequete<Fiche | undefined>(store.get(id)))),
      formation ? undefined : attendreRequete<LigneCle | undefined>(meta.get(CLE_TOMBSTONES)),
      attendreRequete<LigneCle | undefined>(meta.get(CLE_COMPTES)),
      formation ? undefined : derniereEntreeDe(transaction),
    ]);

    // A record written twice in one batch sees its first write, as two saves in a row would.
    const courantes = new Map<string, Fiche | undefined>();
    const ecrites: Fiche[] = [];
    let dernier = premier;
    let nouvelles = 0;
    let formationEcart = 0;
    lot.forEach((valeurs, i) => {
      const { id, operation } = cles[i]!;
      const stockee = courantes.has(id) ? courantes.get(id) : stockees[i];
      if (stockee && stockee.op_uuid === operation) {
        ecrites.push(stockee);
        return;
      }
      const fiche = ficheEcrite(stockee, valeurs, { maintenant, id, operation, formation });
      // A value IndexedDB cannot store throws here, and the batch is abandoned below.
      store.put(fiche);
      courantes.set(id, fiche);
      ecrites.push(fiche);
      if (!stockee) nouvelles += 1;
      formationEcart += Number(formation) - Number(estFormation(stockee));
      if (!formation) {
        const action = stockee ? 'MODIFICATION' : 'CREATION';
        dernier = entreeSuivante(dernier, utilisateur, action, `${table}:${id}`, `version=${fiche.version_enregistrement}`);
        journal.add(dernier);
      }
    });

    const { valeur, revisions } = ajusterComptes(comptes?.valeur, table, nouvelles, formationEcart);
    meta.put({ cle: CLE_COMPTES, valeur });
    if (!formation && Array.isArray(tombstones?.valeur)) {
      // Records written again after their deletion are alive: their markers go.
      const restants = listeTombstones(tombstones.valeur).filter((m) => !(m.table === table && courantes.has(m.id)));
      if (restants.length !== tombstones.valeur.length) meta.put({ cle: CLE_TOMBSTONES, valeur: restants });
    }
    await fin;
    cacheFiches.noterEcriture(table, revisions, ecrites);
    return ecrites.map((fiche) => Object.freeze(fiche));
  } catch (erreur) {
    fin.catch(() => undefined);
    try {
      transaction.abort();
    } catch {
      // Already finished: the abort event carries the error.
    }
    throw erreur;
  }
}
