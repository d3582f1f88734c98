/**
 * How a received package's records meet this device's records of one store, matched by `id`:
 * a newer version replaces, an unknown id is added, the same version with other field values is
 * a conflict for a person to settle, and anything else (older, or the same apart from the write's
 * identity and time) is ignored.
 */
import type { Valeurs } from '../../model/types';
import type { Conflit } from '../types';
import { versionDe } from '../versionDe';

export interface ComparaisonPaquet {
  ajoutes: Valeurs[];
  remplaces: Valeurs[];
  conflits: Conflit[];
}

const estFiche = (valeur: unknown): valeur is Valeurs => typeof valeur === 'object' && valeur !== null && !Array.isArray(valeur);

/** The record as JSON text with the write's identity and time blanked; member order counts. */
const texteSansEcriture = (fiche: Valeurs): string => JSON.stringify({ ...fiche, modifie_le: '', op_uuid: '' });

export function comparerPaquet(locales: readonly Valeurs[], recues: readonly unknown[], table: string): ComparaisonPaquet {
  const parId = new Map<string, Valeurs>();
  for (const fiche of locales) if (typeof fiche.id === 'string') parId.set(fiche.id, fiche);
  const resultat: ComparaisonPaquet = { ajoutes: [], remplaces: [], conflits: [] };
  for (const recue of recues) {
    // A record without a text id cannot be matched nor stored under a key: it is left out.
    if (!estFiche(recue) || typeof recue.id !== 'string' || recue.id === '') continue;
    const locale = parId.get(recue.id);
    if (!locale) resultat.ajoutes.push(recue);
    else if (versionDe(recue) > versionDe(locale)) resultat.remplaces.push(recue);
    else if (versionDe(recue) === versionDe(locale) && texteSansEcriture(recue) !== texteSansEcriture(locale))
      resultat.conflits.push({ id: recue.id, table, local: locale, distant: recue, source: 'paquet' });
  }
  return resultat;
}
