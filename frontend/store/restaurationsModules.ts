/**
 * When each module store was last replaced by a restore. A restore decides what its modules
 * hold, so a deletion marker dated before it (still carried by other devices' packages) must not
 * delete the records it brought back. Kept in a `meta` row that never leaves the device:
 * store name → ISO time of the restore.
 */
import { CATALOGUE } from '../model/catalogue/catalogue';

export const CLE_RESTAURATIONS = 'restaurations_modules';

export type RestaurationsModules = Record<string, string>;

/** The stored row as it can be trusted: modules of the catalogue with a text time, nothing else. */
export function lireRestaurations(valeur: unknown): RestaurationsModules {
  const lues: RestaurationsModules = {};
  if (typeof valeur !== 'object' || valeur === null || Array.isArray(valeur)) return lues;
  for (const { table } of CATALOGUE) {
    const instant = (valeur as Record<string, unknown>)[table];
    if (typeof instant === 'string') lues[table] = instant;
  }
  return lues;
}
