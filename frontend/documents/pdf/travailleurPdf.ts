/**
 * The PDF engine in a worker: laying out a statement of a thousand guests takes seconds, and on
 * the page's own thread the window would not answer meanwhile. The worker receives the document
 * description (plain data), builds the definition for the fonts it loaded and answers the file
 * as base64 with the font family, so the page can build the same definition for its preview.
 */
import { chargerMoteurPdf } from './chargerMoteurPdf';
import { definitionPdf } from './definitionPdf';
import { rendrePdf } from './rendrePdf';
import type { DemandePdf, ReponsePdf } from './messagesTravailleurPdf';

const portee = self as unknown as {
  onmessage: ((evenement: MessageEvent<DemandePdf>) => void) | null;
  postMessage(message: ReponsePdf): void;
};

portee.onmessage = ({ data: { id, description } }) => {
  void (async () => {
    try {
      const { famille } = await chargerMoteurPdf();
      const base64 = await rendrePdf(definitionPdf(description, famille));
      portee.postMessage({ id, ok: true, base64, famille });
    } catch (erreur) {
      portee.postMessage({ id, ok: false, message: erreur instanceof Error ? erreur.message : String(erreur) });
    }
  })();
};
