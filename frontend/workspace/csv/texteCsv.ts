/**
 * The CSV file the export writes, in the shape spreadsheets of French locale open directly:
 * UTF-8 with a byte order mark (without it Excel reads accents as Windows-1252), ";" between
 * cells, CR LF between lines and none after the last. The header holds the field labels; each
 * cell holds the stored value unformatted, so that the import reads back exactly what it wrote.
 */
import { dateDuJour } from '../../model/validerDate';
import type { DefinitionModule, ValeurChamp, Valeurs } from '../../model/types';

export const TYPE_MIME_CSV = 'text/csv;charset=utf-8';

const A_ENTOURER = /[;"\r\n]/;

/** A stored value as plain text: numbers in decimal notation with a point, never an exponent. */
function texteValeur(valeur: ValeurChamp): string {
  if (valeur === null || valeur === undefined) return '';
  if (typeof valeur === 'number') {
    if (!Number.isFinite(valeur)) return '';
    const simple = String(valeur);
    return /e/i.test(simple) ? valeur.toLocaleString('en-US', { useGrouping: false, maximumFractionDigits: 20 }) : simple;
  }
  return String(valeur);
}

/** One cell: quoted, with its quotes doubled, only when it holds a separator, a quote or a line break. */
export function celluleCsv(valeur: ValeurChamp): string {
  const texte = texteValeur(valeur);
  return A_ENTOURER.test(texte) ? `"${texte.replace(/"/g, '""')}"` : texte;
}

/** The whole file's text: byte order mark, header line, then one line per record in the given order. */
export function texteCsv(config: DefinitionModule, fiches: readonly Valeurs[]): string {
  const lignes = [config.champs.map((champ) => celluleCsv(champ.libelle)).join(';')];
  for (const fiche of fiches) lignes.push(config.champs.map((champ) => celluleCsv(fiche[champ.cle])).join(';'));
  return `\uFEFF${lignes.join('\r\n')}`;
}

/** "module1-12-06-2027.csv": the module and the day of the export. */
export function nomFichierCsv(config: DefinitionModule, maintenant: Date = new Date()): string {
  return `${config.id}-${dateDuJour(maintenant).replace(/\//g, '-')}.csv`;
}
