/**
 * A record as a WhatsApp message: a bold first line naming the organisation and the kind of
 * record, then one line per filled field.
 */
import type { Structure } from '../identity/Structure';
import type { DefinitionModule, Valeurs } from '../../model/types';
import { texteValeur } from '../../model/texteValeur';
import { texteCellule } from './texteCellule';

export function resumeWhatsApp(definition: DefinitionModule, fiche: Valeurs, structure: Structure, devise: string): string {
  const lignes = [`*${structure.nomOrganisme} — ${definition.objetCentral}*`];
  for (const champ of definition.champs) {
    const valeur = fiche[champ.cle];
    if (valeur === undefined || valeur === null || texteValeur(valeur).trim() === '') continue;
    lignes.push(`- ${champ.libelle} : ${texteCellule(champ, valeur, devise)}`);
  }
  return lignes.join('\n');
}
