/**
 * Collaborator changes the owner refused because their record failed the check against its
 * module (a value that is an object or a list, an envelope field of the wrong type). The record
 * itself stays out of the database; what the owner needs to see and act on is kept in one `meta`
 * row: who sent it, which module and record, when, and why. Only plain texts are kept, so the
 * list itself is always safe to show. The newest 100 are kept.
 */
import { moduleParTable } from '../../model/catalogue/catalogue';
import type { MutationTiree } from '../types';
import { base } from '../../store/base';

export const CLE_REFUS_WIFI = 'refus_wifi';

export const MAX_REFUS_WIFI = 100;

export interface RefusWifi {
  op_uuid: string;
  table: string;
  /** The record's id as sent, or empty when it was not a text. */
  id: string;
  utilisateur: string;
  raisons: string[];
  refuse_le: string;
}

const texte = (valeur: unknown): string => (typeof valeur === 'string' ? valeur : '');

export function refusDe(mutation: Partial<MutationTiree>, raisons: readonly string[], maintenant = new Date()): RefusWifi {
  return {
    op_uuid: texte(mutation.op_uuid),
    table: texte(mutation.table),
    id: texte((mutation.record as Record<string, unknown> | undefined)?.['id']),
    utilisateur: texte(mutation.utilisateur),
    raisons: raisons.map(String),
    refuse_le: maintenant.toISOString(),
  };
}

const estRefus = (valeur: unknown): valeur is RefusWifi => {
  if (typeof valeur !== 'object' || valeur === null) return false;
  const r = valeur as Record<string, unknown>;
  return (
    ['op_uuid', 'table', 'id', 'utilisateur', 'refuse_le'].every((cle) => typeof r[cle] === 'string') &&
    Array.isArray(r['raisons']) &&
    r['raisons'].every((raison) => typeof raison === 'string')
  );
};

/** The stored refusals, oldest first; a row of any other shape reads as none. */
export async function lireRefusWifi(): Promise<RefusWifi[]> {
  const valeur = (await base.meta.get(CLE_REFUS_WIFI))?.valeur;
  return Array.isArray(valeur) ? valeur.filter(estRefus) : [];
}

/** Appends a refusal; call inside a transaction over `meta` to tie it to the inbox row's removal. */
export async function noterRefusWifi(refus: RefusWifi): Promise<void> {
  const liste = [...(await lireRefusWifi()), refus];
  await base.meta.put({ cle: CLE_REFUS_WIFI, valeur: liste.slice(-MAX_REFUS_WIFI) });
}

export async function viderRefusWifi(): Promise<void> {
  await base.meta.delete(CLE_REFUS_WIFI);
}

/** One line for the team screen's message: who, which module, which record, why. */
export function texteRefus(refus: RefusWifi): string {
  const module = moduleParTable(refus.table)?.nom ?? refus.table;
  const fiche = refus.id ? ` · fiche ${refus.id.slice(0, 12)}` : '';
  const auteur = refus.utilisateur || 'un collaborateur';
  return `Modification de ${auteur} refusée (${module}${fiche}) : ${refus.raisons.join(' ')}`;
}
