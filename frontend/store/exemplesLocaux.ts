/**
 * Which records this device wrote as samples. The `est_exemple` flag travels with a record, so
 * anyone who can write a record can set it; removing samples therefore also asks that the
 * record be one the sample generator wrote here. That list lives in a `meta` row, which never
 * leaves the device (backups, snapshots and packages do not carry it): store name → ids.
 *
 * A database from before this row existed has none: there, the catalogue's sample ids stand in,
 * since the generator writes samples under those ids only.
 */
import { CATALOGUE } from '../model/catalogue/catalogue';
import type { DefinitionModule } from '../model/types';

export const CLE_EXEMPLES_LOCAUX = 'exemples_locaux';

export type ExemplesLocaux = Record<string, string[]>;

export const idExemple = (moduleId: string, position: number): string => `ex-${moduleId}-${position}`;

/** The ids under which the generator writes a module's samples. */
export const idsExemplesCatalogue = (definition: DefinitionModule): string[] =>
  definition.exemples.map((_exemple, index) => idExemple(definition.id, index + 1));

/** The stored list as it can be trusted: missing gives the catalogue's sample ids, anything malformed nothing. */
export function lireExemplesLocaux(valeur: unknown): ExemplesLocaux {
  if (valeur === undefined) return Object.fromEntries(CATALOGUE.map((d) => [d.table, idsExemplesCatalogue(d)]));
  const liste: ExemplesLocaux = {};
  if (typeof valeur !== 'object' || valeur === null || Array.isArray(valeur)) return liste;
  for (const { table } of CATALOGUE) {
    const ids = (valeur as Record<string, unknown>)[table];
    if (Array.isArray(ids)) liste[table] = ids.filter((id): id is string => typeof id === 'string');
  }
  return liste;
}
