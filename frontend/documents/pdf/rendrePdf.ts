/**
 * Renders a PDF definition to the file's base64 text; engine errors reach the caller. The engine
 * writes its layout state into the nodes it is given, so it gets a copy: the caller's definition
 * stays as built (the preview and the tests read it after the render).
 */
import { chargerMoteurPdf } from './chargerMoteurPdf';
import type { DefinitionPdf } from './definitionPdf';

/** Arrays and plain objects copied; functions (footer, table lines) and texts shared. */
function copie<T>(valeur: T): T {
  if (Array.isArray(valeur)) return valeur.map(copie) as T;
  if (typeof valeur === 'object' && valeur !== null && Object.getPrototypeOf(valeur) === Object.prototype) {
    return Object.fromEntries(Object.entries(valeur).map(([cle, membre]) => [cle, copie(membre)])) as T;
  }
  return valeur;
}

export async function rendrePdf(definition: DefinitionPdf): Promise<string> {
  const { bibliotheque } = await chargerMoteurPdf();
  return bibliotheque.createPdf(copie(definition)).getBase64();
}
