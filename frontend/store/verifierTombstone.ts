/**
 * The check of a deletion marker received from another device before it may delete anything or
 * enter the stored list, which every snapshot and package ships on. A marker names a module of
 * the catalogue, a well-formed id and a real UTC time no later than a day ahead of this clock (a
 * marker dated in the future would beat every later change of its record); it holds plain values
 * only. What is kept is rebuilt from its four members, so nothing else travels on.
 */
import { moduleParTable } from '../model/catalogue/catalogue';
import type { Tombstone } from './fusionnerTombstones';
import { estScalaire } from './verifierFiche';

/** Ids the store writes are UUIDs or short sample ids; a longer one is not a record's. */
export const LONGUEUR_MAX_ID = 200;
/** Room for a sending device whose clock runs ahead of this one. */
export const AVANCE_MAX_MS = 24 * 60 * 60 * 1000;

const HORODATAGE = /^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}(?:\.\d{1,3})?Z$/;
// eslint-disable-next-line no-control-regex
const CONTROLE = /[\u0000-\u001f\u007f]/;

const texteBorne = (valeur: unknown): valeur is string =>
  typeof valeur === 'string' && valeur.length <= LONGUEUR_MAX_ID && !CONTROLE.test(valeur);

/** The time of an ISO 8601 UTC timestamp in milliseconds, or undefined when it is not a real one. */
export function instantIso(valeur: unknown): number | undefined {
  if (typeof valeur !== 'string' || !HORODATAGE.test(valeur)) return undefined;
  const instant = Date.parse(valeur);
  // A day the calendar has not (the 31st of February) reads back as another one.
  if (!Number.isFinite(instant) || new Date(instant).toISOString().slice(0, 19) !== valeur.slice(0, 19)) return undefined;
  return instant;
}

export function verifierTombstone(valeur: unknown, maintenant: number): Tombstone | undefined {
  if (typeof valeur !== 'object' || valeur === null || Array.isArray(valeur)) return undefined;
  const membres = valeur as Record<string, unknown>;
  if (!Object.values(membres).every(estScalaire)) return undefined;
  const { table, id, deleted_at, deleted_by } = membres;
  if (typeof table !== 'string' || !moduleParTable(table)) return undefined;
  if (!texteBorne(id) || id === '' || !texteBorne(deleted_by)) return undefined;
  const instant = instantIso(deleted_at);
  if (instant === undefined || instant > maintenant + AVANCE_MAX_MS) return undefined;
  return { table, id, deleted_at: deleted_at as string, deleted_by };
}

/** The markers of a received list that pass the check, and how many did not. */
export function verifierTombstones(recus: readonly unknown[], maintenant: number): { valides: Tombstone[]; malformes: number } {
  const valides = recus.flatMap((recu) => {
    const marqueur = verifierTombstone(recu, maintenant);
    return marqueur ? [marqueur] : [];
  });
  return { valides, malformes: recus.length - valides.length };
}
