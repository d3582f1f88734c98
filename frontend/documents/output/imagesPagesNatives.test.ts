import { describe, expect, it } from 'vitest';
import { androidDouble, bureauDouble } from '../../testing/hotesDoubles';
import { imagesPagesNatives } from './imagesPagesNatives';

const PAGE = { dataUrl: 'data:image/png;base64,iVBORw0KGgo=', widthPx: 1200, heightPx: 1697 };

describe('native page images', () => {
  it('are unavailable without the Android host', async () => {
    await expect(imagesPagesNatives('QUJD', 1200, bureauDouble().portee)).resolves.toEqual({
      ok: false,
      pages: [],
      message: 'Rendu PDF natif indisponible hors Android.',
    });
  });

  it('come back from the plugin at the asked width', async () => {
    const { portee, appels } = androidDouble({ renderPdfPages: { pages: [PAGE, { dataUrl: 'javascript:x' }, PAGE] } });
    const resultat = await imagesPagesNatives('QUJD', 1400, portee);
    expect(resultat.ok).toBe(true);
    expect(resultat.pages).toEqual([PAGE, PAGE]);
    expect(appels).toEqual([['renderPdfPages', { base64: 'QUJD', maxWidth: 1400 }]]);
  });

  it.each([
    ['no page', { renderPdfPages: { pages: [] } }, {}, 'Échec rendu PDF natif : aucune page rendue.'],
    ['an error', {}, { renderPdfPages: 'PDF illisible' }, 'Échec rendu PDF natif : PDF illisible'],
  ])('fail with %s', async (_nom, reponses, echecs, message) => {
    const { portee } = androidDouble(reponses, echecs);
    await expect(imagesPagesNatives('QUJD', undefined, portee)).resolves.toEqual({ ok: false, pages: [], message });
  });
});
