/**
 * The whole label of a form field, given to its control as accessible name. What shows above
 * the control may be shorter than the field's label, cut by the short-label rules ("Lieu /
 * Paroisse /" for "Lieu / Paroisse / Salle") or by the box's width, and a screen reader should
 * still hear all of it. The name keeps the words shown, so that a user who speaks a visible
 * label to a voice control still reaches the field.
 */

import type { InfosLibelle } from '../display/infosLibelle';
import { sansDeviseSeule } from '../display/libelleCourt';

function minuscules(texte: string): string {
  return texte.toLocaleLowerCase('fr-FR');
}

export function libelleEntier(infos: Pick<InfosLibelle, 'label' | 'labelComplet'>, devise: string): string {
  const suffixe = devise ? ` (${devise})` : '';
  const avecDevise = suffixe !== '' && infos.label.endsWith(suffixe);
  const montre = avecDevise ? infos.label.slice(0, -suffixe.length) : infos.label;
  const complet = sansDeviseSeule(infos.labelComplet);
  if (complet === '' || complet === montre) return infos.label;
  if (!minuscules(complet).includes(minuscules(montre))) return `${infos.label} — ${infos.labelComplet}`;
  // The currency the short label shows, unless the label names it already.
  return avecDevise && !infos.labelComplet.includes(devise) ? `${complet}${suffixe}` : infos.labelComplet;
}
