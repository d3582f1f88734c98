/** What the page and the PDF worker say to each other. */
import type { DescriptionDocument } from '../model/DescriptionDocument';
import type { FamillePolice } from './chargerMoteurPdf';

export interface DemandePdf {
  id: number;
  description: DescriptionDocument;
}

export type ReponsePdf =
  { id: number; ok: true; base64: string; famille: FamillePolice } | { id: number; ok: false; message: string };
