/**
 * The cells of a chosen CSV file: cut in the CSV worker, where a file of 20,000 lines does not
 * hold the page, else on the page (an old web view without module workers).
 */
import { travailleur } from '../../host/travailleur';
import { cellulesCsv } from './lignesCsv';

const travailleurCsv = travailleur<Blob, string[][]>(
  () => new Worker(new URL('./travailleurCsv.ts', import.meta.url), { type: 'module' }),
);

export async function lireCellulesCsv(fichier: Blob): Promise<string[][]> {
  const issue = await travailleurCsv.appeler(fichier);
  if (!issue) return cellulesCsv(await fichier.text());
  if (!issue.ok) throw new Error(issue.message);
  return issue.resultat;
}
