import { useEffect, useLayoutEffect, useRef, useState } from 'react';
import { pluginAndroid } from '../../host/pluginAndroid';
import type { DescriptionDocument } from '../model/DescriptionDocument';
import { imagesPagesNatives } from '../output/imagesPagesNatives';
import type { ImagePage } from './FeuilleA4';

/** Widest page image asked of the native renderer, by orientation. */
const LARGEUR_NATIVE = { portrait: 1200, landscape: 1400 } as const;

export interface PagesNatives {
  pages: ImagePage[];
  /** The PDF the pages were drawn from, kept for sharing. */
  pdfRendu: string;
  enCours: boolean;
}

function offreRenduNatif(): boolean {
  return typeof pluginAndroid()?.renderPdfPages === 'function';
}

/**
 * On the Android host the preview shows the real PDF pages as images. They are drawn again when the
 * orientation, the title or the number of rows changes; a result that comes back after a newer
 * request or after the panel closed is dropped. Elsewhere nothing is generated here: the PDF
 * engine is heavy and only loads when the user asks for a PDF.
 */
export function usePagesNatives(
  description: DescriptionDocument,
  generateurPdf: () => Promise<{ ok: boolean; base64?: string }>,
): PagesNatives {
  const [etat, setEtat] = useState<PagesNatives>({ pages: [], pdfRendu: '', enCours: false });
  const generateur = useRef(generateurPdf);
  useLayoutEffect(() => {
    generateur.current = generateurPdf;
  });

  const { orientation, titre } = description;
  const nombreLignes = description.lignes.length;
  useEffect(() => {
    if (!offreRenduNatif()) return;
    let perime = false;
    setEtat({ pages: [], pdfRendu: '', enCours: true });
    void (async () => {
      let pdfRendu = '';
      let pages: ImagePage[] = [];
      try {
        const pdf = await generateur.current();
        if (perime) return;
        pdfRendu = pdf.ok && pdf.base64 ? pdf.base64 : '';
        if (pdfRendu) {
          const images = await imagesPagesNatives(pdfRendu, LARGEUR_NATIVE[orientation]);
          if (images.ok) pages = images.pages;
        }
      } catch {
        // The HTML sheets stay in place.
      }
      if (!perime) setEtat({ pages, pdfRendu, enCours: false });
    })();
    return () => {
      perime = true;
    };
  }, [orientation, titre, nombreLignes]);

  return etat;
}
