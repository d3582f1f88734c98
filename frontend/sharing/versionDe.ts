import type { Valeurs } from '../model/types';

/** A record's `version_enregistrement`, read as 1 when it is missing or not a whole number of at least 1. */
export function versionDe(fiche: Valeurs | undefined): number {
  const version = fiche?.['version_enregistrement'];
  return typeof version === 'number' && Number.isInteger(version) && version >= 1 ? version : 1;
}
