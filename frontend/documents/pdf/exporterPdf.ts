/** Renders a document and saves it as a PDF file through the file saver. */
import type { DescriptionDocument } from '../model/DescriptionDocument';
import { enregistrerFichier } from '../output/enregistrerFichier';
import type { DefinitionPdf } from './definitionPdf';
import { fairePdf } from './fairePdf';

/** ".pdf" is appended unless the name already ends with it, in any case ("X.PDF" stays). */
export function nomFichierPdf(nomFichier: string): string {
  return /\.pdf$/i.test(nomFichier) ? nomFichier : `${nomFichier}.pdf`;
}

export async function exporterPdf(
  description: DescriptionDocument,
  nomFichier: string,
  ouvrirApres = false,
): Promise<{ ok: boolean; chemin: string; message: string; definition: DefinitionPdf }> {
  const { base64, definition } = await fairePdf(description);
  const resultat = await enregistrerFichier(nomFichierPdf(nomFichier), 'application/pdf', base64, ouvrirApres);
  return { ...resultat, definition };
}
