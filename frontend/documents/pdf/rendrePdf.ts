/** Renders a PDF definition to the file's base64 text; engine errors reach the caller. */
import { chargerMoteurPdf } from './chargerMoteurPdf';
import type { DefinitionPdf } from './definitionPdf';

export async function rendrePdf(definition: DefinitionPdf): Promise<string> {
  const { bibliotheque } = await chargerMoteurPdf();
  return bibliotheque.createPdf(definition).getBase64();
}
