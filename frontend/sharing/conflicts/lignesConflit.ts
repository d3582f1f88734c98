/**
 * The comparison table of a conflict: one row per business field found in either version, in
 * order of first appearance (the local version's fields first), labelled as its module labels it.
 */
import { moduleParTable } from '../../model/catalogue/catalogue';
import { CHAMPS_ENVELOPPE } from '../../store/Enveloppe';
import type { Conflit } from '../types';

export interface LigneConflit {
  cle: string;
  libelle: string;
  local: string;
  distant: string;
  differe: boolean;
}

const ENVELOPPE: ReadonlySet<string> = new Set(CHAMPS_ENVELOPPE);

function texte(valeur: unknown): string {
  if (valeur === undefined || valeur === null) return '—';
  return typeof valeur === 'object' ? JSON.stringify(valeur) : String(valeur);
}

export function lignesConflit(conflit: Conflit): LigneConflit[] {
  const champs = moduleParTable(conflit.table)?.champs ?? [];
  const cles = new Set([...Object.keys(conflit.local ?? {}), ...Object.keys(conflit.distant ?? {})]);
  return [...cles]
    .filter((cle) => !ENVELOPPE.has(cle))
    .map((cle) => {
      const local = texte(conflit.local?.[cle]);
      const distant = texte(conflit.distant?.[cle]);
      const libelle = champs.find((champ) => champ.cle === cle)?.libelle ?? cle;
      return { cle, libelle, local, distant, differe: local !== distant };
    });
}
