/**
 * The reference printed in a document header for one record: its value in the given column,
 * or else the start of its id, which is enough to find it again in the application.
 */
import type { Valeurs } from '../../model/types';
import { texteValeur } from '../../model/texteValeur';

export function referenceFiche(fiche: Valeurs, cle: string | undefined): string | undefined {
  const valeur = cle === undefined ? undefined : fiche[cle];
  const texte = texteValeur(valeur);
  if (texte.trim() !== '') return texte;
  const id = fiche['id'];
  const debutId = texteValeur(id).slice(0, 8);
  return debutId === '' ? undefined : debutId;
}
