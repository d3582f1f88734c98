/**
 * The whole decrypted content is checked before anything is written, so that a damaged or
 * hand-made file is refused with the database untouched, instead of failing halfway through.
 * Each row is also checked against its module, like every record that comes from outside.
 */
import { CATALOGUE } from '../../model/catalogue/catalogue';
import type { Valeurs } from '../../model/types';
import { verifierFiche } from '../verifierFiche';

export interface ContenuVerifie {
  /** The module stores to replace, in catalogue order, with their rows. */
  tables: { table: string; lignes: Valeurs[] }[];
  /** Rows left out because a value had a shape no record may hold (an object, a list). */
  lignesIgnorees: number;
  /** The identity to store as it is, when the backup has one. */
  structure?: Record<string, unknown>;
}

const estObjet = (valeur: unknown): valeur is Record<string, unknown> =>
  typeof valeur === 'object' && valeur !== null && !Array.isArray(valeur);

export class ContenuSauvegardeInvalide extends Error {}

export function verifierContenuSauvegarde(contenu: unknown): ContenuVerifie {
  if (!estObjet(contenu)) throw new ContenuSauvegardeInvalide("Le contenu de la sauvegarde n'est pas un objet.");
  const tables: ContenuVerifie['tables'] = [];
  let lignesIgnorees = 0;
  for (const definition of CATALOGUE) {
    const { table } = definition;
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
    // A file without ids is not a backup and is refused whole; a row holding a value that no
    // screen could show is left out, and counted, so the rest of the wedding comes back.
    const saines = lignes.flatMap((ligne: unknown) => {
      const verification = verifierFiche(definition, ligne);
      return verification.ok ? [verification.fiche] : [];
    });
    lignesIgnorees += lignes.length - saines.length;
    tables.push({ table, lignes: saines });
  }
  const structure = contenu['structure'];
  return estObjet(structure) ? { tables, lignesIgnorees, structure } : { tables, lignesIgnorees };
}
