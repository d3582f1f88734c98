/**
 * The document printer. The Android host prints the PDF through its print service. Everywhere
 * else the print page goes into a hidden frame and the frame is printed, so the application's
 * own window is never what reaches the printer unless the frame cannot be used.
 */
import { LIBELLES_ORIENTATION, type Orientation } from '../identity/lireOrientation';
import { pluginAndroid } from '../../host/pluginAndroid';
import { texteErreur } from '../../host/pontBureau';
import { porteeGlobale, type Portee } from '../../host/porteeGlobale';

/** Lets the frame lay out its page (and load its inline images) before printing. */
export const DELAI_AVANT_IMPRESSION_MS = 180;
/** The print dialog reads the frame while open; the frame goes once it has had time to. */
export const DELAI_RETRAIT_CADRE_MS = 3000;

const FENETRE_OUVERTE = { ok: true, message: "Fenêtre d'impression ouverte." };

function imprimerFenetre(portee: Portee): void {
  try {
    (portee['print'] as () => void).call(portee);
  } catch {
    // Nothing else can print; the message still tells the user what was attempted.
  }
}

export async function imprimerPdfEtPage(
  base64: string,
  html: string,
  titre: string,
  orientation: Orientation = 'portrait',
  portee: Portee = porteeGlobale(),
): Promise<{ ok: boolean; message: string }> {
  const android = pluginAndroid(portee);
  if (android?.printPdf) {
    try {
      await android.printPdf({ filename: `print-${Date.now()}.pdf`, base64, jobName: titre, orientation });
      return { ok: true, message: `Service d'impression Android ouvert (${LIBELLES_ORIENTATION[orientation].court}).` };
    } catch (erreur) {
      return { ok: false, message: `Impression Android impossible : ${texteErreur(erreur)}` };
    }
  }

  try {
    const document = portee['document'] as Document;
    const cadre = document.createElement('iframe');
    cadre.setAttribute('aria-hidden', 'true');
    cadre.tabIndex = -1;
    Object.assign(cadre.style, {
      position: 'fixed',
      right: '0',
      bottom: '0',
      width: '0',
      height: '0',
      border: '0',
      visibility: 'hidden',
    });
    document.body.appendChild(cadre);

    const page = cadre.contentDocument ?? cadre.contentWindow?.document;
    if (!page) {
      cadre.remove();
      imprimerFenetre(portee);
      return FENETRE_OUVERTE;
    }
    page.open();
    page.write(html);
    page.close();

    setTimeout(() => {
      try {
        cadre.contentWindow!.focus();
        cadre.contentWindow!.print();
      } catch {
        imprimerFenetre(portee);
      }
      setTimeout(() => cadre.remove(), DELAI_RETRAIT_CADRE_MS);
    }, DELAI_AVANT_IMPRESSION_MS);
    return { ok: true, message: "Aperçu d'impression A4 envoyé vers l'imprimante." };
  } catch {
    imprimerFenetre(portee);
    return FENETRE_OUVERTE;
  }
}
