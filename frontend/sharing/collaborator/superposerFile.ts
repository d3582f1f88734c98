/**
 * The shared tables as this device shows them: the owner's tables of the last snapshot, one list
 * per module, with the queued operations replayed on top, oldest first, so that a change made
 * offline is visible at once. An upsert replaces the record of the same `id`, or goes first in
 * its table (the newest record leads the list); a delete removes every record with its `id`.
 */
import { CATALOGUE } from '../../model/catalogue/catalogue';
import type { Valeurs } from '../../model/types';
import type { RequeteMutation } from '../types';

export type TablesPartagees = Record<string, Valeurs[]>;

export function superposerFile(tables: Readonly<Record<string, unknown>>, file: readonly RequeteMutation[]): TablesPartagees {
  const resultat: TablesPartagees = {};
  for (const definition of CATALOGUE) {
    const liste = tables[definition.table];
    resultat[definition.table] = Array.isArray(liste) ? [...(liste as Valeurs[])] : [];
  }
  for (const requete of file) {
    const table = (resultat[requete.table] ??= []);
    if (requete.type === 'upsert' && requete.record) {
      const id = requete.record['id'];
      const position = table.findIndex((fiche) => fiche['id'] === id);
      if (position >= 0) table[position] = requete.record;
      else table.unshift(requete.record);
    } else if (requete.type === 'delete' && requete.id !== undefined) {
      resultat[requete.table] = table.filter((fiche) => fiche['id'] !== requete.id);
    }
  }
  return resultat;
}
