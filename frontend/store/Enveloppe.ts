/** The bookkeeping fields every stored business record carries besides its module's fields. */
import type { Valeurs } from '../model/types';

export interface Enveloppe {
  id: string;
  op_uuid: string;
  version_enregistrement: number;
  cree_le: string;
  modifie_le: string;
  est_exemple: boolean;
  est_formation: boolean;
}

export type Fiche = Valeurs & Enveloppe;

export const CHAMPS_ENVELOPPE: readonly (keyof Enveloppe)[] = [
  'id',
  'op_uuid',
  'version_enregistrement',
  'cree_le',
  'modifie_le',
  'est_exemple',
  'est_formation',
];

/** The text of an identity field, or undefined when the caller supplied none. */
export function texteIdentite(valeur: unknown): string | undefined {
  return valeur === undefined || valeur === null || valeur === '' ? undefined : String(valeur);
}
