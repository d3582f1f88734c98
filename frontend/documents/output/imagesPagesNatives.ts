/**
 * The pages of a PDF as images drawn by the Android host, for the preview on phones whose web
 * view cannot show a PDF. Elsewhere the preview draws its own pages.
 */
import { pluginAndroid } from '../../host/pluginAndroid';
import { texteErreur } from '../../host/pontBureau';
import { porteeGlobale, type Portee } from '../../host/porteeGlobale';

export interface PageNative {
  dataUrl: string;
  widthPx: number;
  heightPx: number;
}

/** Keeps the pages the preview can show: an inline image with its size. */
function pagesValides(brutes: unknown): PageNative[] {
  if (!Array.isArray(brutes)) return [];
  return brutes.flatMap((page: unknown) => {
    const p = page as Partial<PageNative> | null;
    if (!p || typeof p.dataUrl !== 'string' || !p.dataUrl.startsWith('data:image/')) return [];
    return [{ dataUrl: p.dataUrl, widthPx: Number(p.widthPx) || 0, heightPx: Number(p.heightPx) || 0 }];
  });
}

export async function imagesPagesNatives(
  base64: string,
  largeurMax = 1200,
  portee: Portee = porteeGlobale(),
): Promise<{ ok: boolean; pages: PageNative[]; message: string }> {
  const android = pluginAndroid(portee);
  if (!android?.renderPdfPages) return { ok: false, pages: [], message: 'Rendu PDF natif indisponible hors Android.' };
  try {
    const pages = pagesValides((await android.renderPdfPages({ base64, maxWidth: largeurMax }))?.pages);
    if (pages.length === 0) return { ok: false, pages, message: 'Échec rendu PDF natif : aucune page rendue.' };
    return { ok: true, pages, message: '' };
  } catch (erreur) {
    return { ok: false, pages: [], message: `Échec rendu PDF natif : ${texteErreur(erreur)}` };
  }
}
