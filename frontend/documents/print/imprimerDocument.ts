/**
 * Printing a document: its PDF is rendered on every platform (the Android print service takes
 * it), the print page is built for the browser's own print dialog, and the document printer
 * chooses between them.
 */
import type { DescriptionDocument } from '../model/DescriptionDocument';
import type { DefinitionPdf } from '../pdf/definitionPdf';
import { fairePdf } from '../pdf/fairePdf';
import { construirePageImpression } from './construirePageImpression';
import { imprimerPdfEtPage } from './imprimerPdfEtPage';

export async function imprimerDocument(
  description: DescriptionDocument,
): Promise<{ ok: boolean; message: string; definition: DefinitionPdf }> {
  const orientation = description.orientation ?? 'portrait';
  const { base64, definition } = await fairePdf(description);
  const html = construirePageImpression(description);
  const resultat = await imprimerPdfEtPage(base64, html, description.titre, orientation);
  return { ...resultat, definition };
}
