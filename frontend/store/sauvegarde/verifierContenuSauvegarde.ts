/**
 * The whole decrypted content is checked before anything is written, so that a damaged or
 * hand-made file is refused with the database untouched, instead of failing halfway through.
 */
import { CATALOGUE } from '../../model/catalogue/catalogue';
import type { Valeurs } from '../../model/types';

export interface ContenuVerifie {
  /** The module stores to replace, in catalogue order, with their rows. */
  tables: { table: string; lignes: Valeurs[] }[];
  /** The identity to store as it is, when the backup has one. */
  structure?: Record<string, unknown>;
}

const estObjet = (valeur: unknown): valeur is Record<string, unknown> =>
  typeof valeur === 'object' && valeur !== null && !Array.isArray(valeur);

export class ContenuSauvegardeInvalide extends Error {}

export function verifierContenuSauvegarde(contenu: unknown): ContenuVerifie {
  if (!estObjet(contenu)) throw new ContenuSauvegardeInvalide("Le contenu de la sauvegarde n'est pas un objet.");
  const tables: ContenuVerifie['tables'] = [];
  for (const { table } of CATALOGUE) {
    const lignes = contenu[table];
    // A missing module (or one that is not a list) leaves that store as it is.
    if (!Array.isArray(lignes)) continue;
    const ids = new Set<string>();
    lignes.forEach((ligne: unknown, position) => {
      if (!estObjet(ligne) || typeof ligne['id'] !== 'string' || ligne['id'] === '') {
        throw new ContenuSauvegardeInvalide(`${table}, ligne ${position + 1} : pas d'identifiant.`);
      }
      // Two rows with one id would silently leave one record fewer than the file holds.
      if (ids.has(ligne['id'])) {
        throw new ContenuSauvegardeInvalide(`${table}, ligne ${position + 1} : identifiant en double.`);
      }
      ids.add(ligne['id']);
    });
    tables.push({ table, lignes: lignes as Valeurs[] });
  }
  const structure = contenu['structure'];
  return estObjet(structure) ? { tables, structure } : { tables };
}
