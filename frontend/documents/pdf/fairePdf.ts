/**
 * The PDF of a document description: its definition, built for the font family the engine
 * registered, and the rendered file as base64.
 */
import type { DescriptionDocument } from '../model/DescriptionDocument';
import { chargerMoteurPdf } from './chargerMoteurPdf';
import { definitionPdf, type DefinitionPdf } from './definitionPdf';
import { rendrePdf } from './rendrePdf';

export async function fairePdf(
  description: DescriptionDocument,
): Promise<{ ok: true; base64: string; definition: DefinitionPdf }> {
  const { famille } = await chargerMoteurPdf();
  const definition = definitionPdf(description, famille);
  const base64 = await rendrePdf(definition);
  return { ok: true, base64, definition };
}
