/**
 * Opens WhatsApp's click-to-chat link with a prepared message: through the desktop host (system
 * browser or WhatsApp application), the Android host, or a new browser window, each path
 * falling through to the next when it fails. The user still presses Send in WhatsApp.
 */
import { APPLICATION } from '../../model/application';
import { pluginAndroid } from '../../host/pluginAndroid';
import { pontBureau, texteErreur } from '../../host/pontBureau';
import { porteeGlobale, type Portee } from '../../host/porteeGlobale';

export const MESSAGE_WHATSAPP_OUVERT = "WhatsApp s'est ouvert avec votre message : appuyez sur Envoyer dans WhatsApp.";

/** The link; a number without any digit (or none) goes to the support line. */
export function lienWhatsApp(texte: string, numero?: string): string {
  const chiffres = (numero ?? '').replace(/\D/g, '') || APPLICATION.assistanceWhatsApp.replace(/\D/g, '');
  return `https://wa.me/${chiffres}?text=${encodeURIComponent(texte)}`;
}

export async function ouvrirWhatsApp(
  texte: string,
  numero?: string,
  portee: Portee = porteeGlobale(),
): Promise<{ ok: boolean; url: string; message: string }> {
  const url = lienWhatsApp(texte, numero);
  const ouvert = { ok: true, url, message: MESSAGE_WHATSAPP_OUVERT };

  const pont = pontBureau(portee);
  if (pont) {
    try {
      await pont.invoke('ouvrir_url_externe', { url });
      return ouvert;
    } catch {
      // Falls through to the next way of opening the link.
    }
  }
  const android = pluginAndroid(portee);
  if (android?.openWhatsApp) {
    try {
      await android.openWhatsApp({ url });
      return ouvert;
    } catch {
      // Falls through to the browser window.
    }
  }
  try {
    const ouvrir = portee['open'] as Window['open'];
    // Without opener the chat page cannot reach back into the application's window.
    ouvrir.call(portee, url, '_blank', 'noopener,noreferrer');
    return ouvert;
  } catch (erreur) {
    return { ok: false, url, message: `Impossible d'ouvrir WhatsApp : ${texteErreur(erreur)}` };
  }
}
