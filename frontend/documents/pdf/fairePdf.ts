/**
 * The PDF of a document description: its definition, built for the font family the engine
 * registered, and the rendered file as base64. The file is made in the PDF worker when the page
 * can start one, else here.
 */
import type { DescriptionDocument } from '../model/DescriptionDocument';
import { chargerMoteurPdf } from './chargerMoteurPdf';
import { definitionPdf, type DefinitionPdf } from './definitionPdf';
import { rendreDansTravailleur } from './rendreDansTravailleur';
import { rendrePdf } from './rendrePdf';

export async function fairePdf(
  description: DescriptionDocument,
): Promise<{ ok: true; base64: string; definition: DefinitionPdf }> {
  const parTravailleur = await rendreDansTravailleur(description);
  if (parTravailleur) {
    return { ok: true, base64: parTravailleur.base64, definition: definitionPdf(description, parTravailleur.famille) };
  }
  const { famille } = await chargerMoteurPdf();
  const definition = definitionPdf(description, famille);
  const base64 = await rendrePdf(definition);
  return { ok: true, base64, definition };
}
