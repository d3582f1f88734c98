/**
 * The `op_uuid` of the collaborator changes this device applied. The sharing server hands a change
 * over again until a pull confirms it was kept, so after a restart of either side a change can
 * arrive a second time; it is recognised here and not applied again, even when the record was
 * changed since (which the record store's own check, on the stored `op_uuid`, would not see).
 *
 * One `meta` row per change, key `wifi_op:` + `op_uuid`, value the time it was applied; rows older
 * than 30 days are dropped now and then.
 */
import { base } from '../../store/base';

const PREFIXE = 'wifi_op:';
export const DUREE_OPERATIONS_MS = 30 * 24 * 3600 * 1000;
const INTERVALLE_MENAGE_MS = 10 * 60 * 1000;

let dernierMenage = Number.NEGATIVE_INFINITY;

export async function operationDejaAppliquee(op: string): Promise<boolean> {
  return (await base.meta.get(PREFIXE + op)) !== undefined;
}

/** Joins the caller's transaction on `meta`. */
export function noterOperationAppliquee(op: string, maintenant: number = Date.now()): Promise<string> {
  return base.meta.put({ cle: PREFIXE + op, valeur: maintenant });
}

/** Drops the rows past their time, at most once every 10 minutes. */
export async function oublierAnciennesOperations(maintenant: number = Date.now()): Promise<void> {
  if (maintenant - dernierMenage < INTERVALLE_MENAGE_MS) return;
  dernierMenage = maintenant;
  await base.meta
    .where('cle')
    .startsWith(PREFIXE)
    .filter((ligne) => typeof ligne.valeur !== 'number' || ligne.valeur < maintenant - DUREE_OPERATIONS_MS)
    .delete();
}
