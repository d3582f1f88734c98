// @vitest-environment jsdom
import { act } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { cliquer, laisserFinir, monter, type Montage } from '../../testing/monter';
import { NOM_RUNTIME_NATIF } from '../../host/pluginAndroid';
import type { Portee } from '../../host/porteeGlobale';
import { androidDouble, bureauDouble } from '../../testing/hotesDoubles';
import type { Orientation } from '../identity/lireOrientation';
import { STRUCTURE_DEFAUT } from '../identity/Structure';
import type { DescriptionDocument } from '../model/DescriptionDocument';
import { MESSAGE_PARTAGE_IMPOSSIBLE, MESSAGE_RENDU_NATIF, VisualiseurA4 } from './VisualiseurA4';

let montage: Montage | undefined;
afterEach(async () => {
  await montage?.demonter();
  montage = undefined;
  for (const nom of installes.splice(0)) delete (globalThis as Record<string, unknown>)[nom];
});

/** The panel reaches the hosts through the page's global object, as in the web view. */
const installes: string[] = [];
function installer(portee: Portee) {
  Object.assign(globalThis, portee);
  installes.push(...Object.keys(portee));
}

function description(nombre: number, orientation: Orientation = 'portrait', titre = 'État — Invités'): DescriptionDocument {
  const lignes = Array.from({ length: nombre }, (_, i) => [`Invité ${i + 1}`, `Table ${(i % 4) + 1}`, `${(i + 1) * 1000} FCFA`]);
  const cellules = lignes.map(() => [{}, {}, {}]);
  if (nombre >= 17) cellules[16] = [{ h: 'center' as const, v: 'bottom' as const }, {}, {}];
  return {
    typeDocument: 'liste',
    titre,
    dateDocument: '14/02/2026',
    structure: { ...STRUCTURE_DEFAUT, niveaux: [], nomOrganisme: 'Famille Ngoma' },
    entetes: ['Nom', 'Table', 'Participation'],
    lignes,
    ligneTotaux: nombre >= 2 ? [`TOTAL (${nombre})`, '', 'somme FCFA'] : undefined,
    alignements: ['left', 'left', 'right'],
    alignementsCellules: cellules,
    signable: true,
    orientation,
  };
}

interface Appels {
  fermer: number;
  orientations: Orientation[];
  generateur: number;
}

function panneau(desc: DescriptionDocument, autres: Partial<Parameters<typeof VisualiseurA4>[0]> = {}, appels?: Appels) {
  const a = appels ?? { fermer: 0, orientations: [], generateur: 0 };
  const element = (
    <VisualiseurA4
      description={desc}
      generateurPdf={async () => {
        a.generateur += 1;
        return { ok: true, base64: 'JVBERi0xLjQK' };
      }}
      statut=""
      onOrientation={(o) => a.orientations.push(o)}
      onImprimer={() => {}}
      onEnregistrerPdf={() => {}}
      onOuvrirExterne={() => {}}
      onFermer={() => {
        a.fermer += 1;
      }}
      {...autres}
    />
  );
  return { element, appels: a };
}

/** Lets the panel's frame callbacks run: the fit, then the render it causes, then a quiet frame. */
async function prochainesImages(nombre = 3): Promise<void> {
  for (let i = 0; i < nombre; i++) {
    await act(() => new Promise<void>((fin) => requestAnimationFrame(() => fin())));
  }
}

function texte(m: Montage, testId: string): string {
  return m.par(testId).textContent ?? '';
}

function bouton(m: Montage, testId: string): HTMLButtonElement {
  return m.par<HTMLButtonElement>(testId);
}

function plugin(membres: Record<string, unknown>) {
  installer({ [NOM_RUNTIME_NATIF]: { estPlateformeNative: () => true, plugins: { VontarNative: membres } } });
}

describe('VisualiseurA4 pagination', () => {
  it('17 portrait records: two pages, totals and signature on the second only', async () => {
    montage = await monter(panneau(description(17)).element);
    const m = montage;
    expect(texte(m, 'doc-page-ind')).toBe('Page 1 / 2');
    expect(bouton(m, 'doc-page-prec').disabled).toBe(true);
    expect(m.conteneur.querySelectorAll('tbody tr')).toHaveLength(16);
    expect(m.peutEtre('apercu-a4-totaux')).toBeNull();
    expect(m.peutEtre('apercu-a4-signature')).toBeNull();

    await cliquer(bouton(m, 'doc-page-suiv'));
    expect(texte(m, 'doc-page-ind')).toBe('Page 2 / 2');
    expect(bouton(m, 'doc-page-suiv').disabled).toBe(true);
    expect(bouton(m, 'doc-page-prec').disabled).toBe(false);
    const corps = m.conteneur.querySelectorAll<HTMLTableRowElement>('tbody tr:not([data-testid])');
    expect(corps).toHaveLength(1);
    const cellule = corps[0]!.cells[0]!;
    expect(cellule.textContent).toBe('Invité 17');
    expect([cellule.style.textAlign, cellule.style.verticalAlign]).toEqual(['center', 'bottom']);
    expect(texte(m, 'apercu-a4-totaux')).toContain('TOTAL (17)');
    expect(texte(m, 'apercu-a4-signature')).toContain('Fait à Brazzaville, le 14/02/2026');
    expect(m.conteneur.querySelector('.vontar-a4-pied')?.textContent).toContain('A4 Portrait · Page 2 / 2');
  });

  it.each([
    ['landscape', 10, 'Page 1 / 1'],
    ['landscape', 11, 'Page 1 / 2'],
    ['portrait', 0, 'Page 1 / 1'],
  ] as const)('%s, %i records: %s, signature on the last page', async (orientation, nombre, indicateur) => {
    montage = await monter(panneau(description(nombre, orientation)).element);
    expect(texte(montage, 'doc-page-ind')).toBe(indicateur);
    expect(montage.par('apercu-feuille-a4').dataset.orientation).toBe(orientation);
    if (indicateur.endsWith('1 / 1')) expect(montage.peutEtre('apercu-a4-signature')).not.toBeNull();
  });

  it('a new orientation or title returns to page 1 and to width mode', async () => {
    const { element, appels } = panneau(description(17));
    montage = await monter(element);
    await cliquer(bouton(montage, 'doc-page-suiv'));
    await cliquer(bouton(montage, 'doc-zoom-plus'));
    await cliquer(bouton(montage, 'orientation-apercu-landscape'));
    expect(appels.orientations).toEqual(['landscape']);
    await montage.rendre(panneau(description(17, 'landscape'), {}, appels).element);
    expect(texte(montage, 'doc-page-ind')).toBe('Page 1 / 2');
    expect(bouton(montage, 'doc-zoom-fit').getAttribute('aria-pressed')).toBe('true');
    expect(bouton(montage, 'orientation-apercu-landscape').getAttribute('aria-checked')).toBe('true');
  });
});

describe('VisualiseurA4 zoom', () => {
  function largeurScene(m: Montage, largeur: number, hauteur = 700) {
    const scene = m.conteneur.querySelector('.vontar-apercu-scene')!;
    Object.defineProperty(scene, 'clientWidth', { configurable: true, get: () => largeur });
    Object.defineProperty(scene, 'clientHeight', { configurable: true, get: () => hauteur });
  }

  async function redimensionner(m: Montage, largeur: number, hauteur?: number) {
    largeurScene(m, largeur, hauteur);
    await act(async () => window.dispatchEvent(new Event('resize')));
    await prochainesImages();
  }

  it('width mode follows the stage; "+" leaves it, so a resize no longer changes the zoom', async () => {
    montage = await monter(panneau(description(3)).element);
    const m = montage;
    await redimensionner(m, 417);
    expect(texte(m, 'doc-zoom-pct')).toBe('50 %');
    await redimensionner(m, 100);
    expect(texte(m, 'doc-zoom-pct')).toBe('30 %');

    await cliquer(bouton(m, 'doc-zoom-plus'));
    await prochainesImages();
    expect(texte(m, 'doc-zoom-pct')).toBe('42 %');
    expect(bouton(m, 'doc-zoom-fit').getAttribute('aria-pressed')).toBe('false');
    await redimensionner(m, 2000);
    expect(texte(m, 'doc-zoom-pct')).toBe('42 %');

    await cliquer(bouton(m, 'doc-zoom-fit'));
    await prochainesImages();
    expect(texte(m, 'doc-zoom-pct')).toBe('100 %');
    await cliquer(bouton(m, 'doc-zoom-page'));
    await prochainesImages();
    expect(texte(m, 'doc-zoom-pct')).toBe('61 %');
  });

  it('stays between 20 % and 200 %, and the frame is the scaled sheet', async () => {
    montage = await monter(panneau(description(3)).element);
    const m = montage;
    const cadre = m.conteneur.querySelector<HTMLElement>('.vontar-apercu-cadre')!;
    for (let i = 0; i < 20; i++) await cliquer(bouton(m, 'doc-zoom-moins'));
    await prochainesImages();
    expect(texte(m, 'doc-zoom-pct')).toBe('20 %');
    expect([cadre.style.width, cadre.style.height]).toEqual(['159px', '225px']);
    for (let i = 0; i < 20; i++) await cliquer(bouton(m, 'doc-zoom-plus'));
    await prochainesImages();
    expect(texte(m, 'doc-zoom-pct')).toBe('200 %');
    expect([cadre.style.width, cadre.style.height]).toEqual(['1588px', '2246px']);
  });
});

describe('VisualiseurA4 controls', () => {
  it('Escape closes the panel and goes no further', async () => {
    const { element, appels } = panneau(description(3));
    montage = await monter(element);
    const dessous = vi.fn();
    window.addEventListener('keydown', dessous);
    try {
      await act(async () => {
        montage!.par('fermer-apercu').dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }));
      });
      expect(appels.fermer).toBe(1);
      expect(dessous).not.toHaveBeenCalled();
      await act(async () => {
        document.body.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true }));
      });
      expect(appels.fermer).toBe(1);
      expect(dessous).toHaveBeenCalledTimes(1);
    } finally {
      window.removeEventListener('keydown', dessous);
    }
  });

  it('Retour and Fermer both close', async () => {
    const { element, appels } = panneau(description(3));
    montage = await monter(element);
    await cliquer(montage.par('doc-btn-retour'));
    await cliquer(montage.par('fermer-apercu'));
    expect(appels.fermer).toBe(2);
  });

  it.each([
    ['apercu-imprimer', 'onImprimer', 'portrait', "Ouverture de la boîte d'impression A4 Portrait…"],
    ['apercu-imprimer', 'onImprimer', 'landscape', "Ouverture de la boîte d'impression A4 Paysage…"],
    ['apercu-telecharger-pdf', 'onEnregistrerPdf', 'portrait', 'Enregistrement du PDF A4 Portrait…'],
    ['apercu-telecharger-pdf', 'onEnregistrerPdf', 'landscape', 'Enregistrement du PDF A4 Paysage…'],
  ] as const)('%s in %s shows its progress, then the workspace status', async (testId, rappel, orientation, progression) => {
    let terminer = () => {};
    const enCours = new Promise<void>((fin) => (terminer = fin));
    montage = await monter(panneau(description(3, orientation), { statut: 'Prêt.', [rappel]: () => enCours }).element);
    expect(texte(montage, 'apercu-statut')).toBe('Prêt.');
    await cliquer(montage.par(testId));
    expect(texte(montage, 'apercu-statut')).toBe(progression);
    expect(montage.par('apercu-statut').getAttribute('aria-live')).toBe('polite');
    await act(async () => terminer());
    await laisserFinir();
    expect(texte(montage, 'apercu-statut')).toBe('Prêt.');
  });

  it('a print callback that throws says so instead of clearing silently', async () => {
    montage = await monter(
      panneau(description(3), {
        onImprimer: async () => {
          throw new Error('cadre introuvable');
        },
      }).element,
    );
    await cliquer(montage.par('apercu-imprimer'));
    await laisserFinir();
    expect(texte(montage, 'apercu-statut')).toBe("Échec de l'impression A4 : cadre introuvable");
  });
});

describe('VisualiseurA4 sharing', () => {
  it('a given share callback is called alone', async () => {
    const onPartager = vi.fn();
    const { element, appels } = panneau(description(3), { onPartager });
    montage = await monter(element);
    await cliquer(montage.par('apercu-partager'));
    await laisserFinir();
    expect(onPartager).toHaveBeenCalledTimes(1);
    expect(appels.generateur).toBe(0);
    expect(texte(montage, 'apercu-statut')).toBe('');
  });

  it.each([
    ['the given file name', 'invites-portrait.pdf', 'invites-portrait.pdf'],
    ['the fallback name', undefined, 'document-vontar-portrait.pdf'],
  ])('without a callback, hands the generated PDF to the sharer under %s', async (_cas, nomFichier, attendu) => {
    const android = androidDouble({}, {}, ['renderPdfPages']);
    installer(android.portee);
    montage = await monter(panneau(description(3), { nomFichier }).element);
    await cliquer(montage.par('apercu-partager'));
    await laisserFinir();
    expect(android.appels).toEqual([
      [
        'shareFile',
        expect.objectContaining({
          filename: attendu,
          mimeType: 'application/pdf',
          base64: 'JVBERi0xLjQK',
          title: 'État — Invités',
        }),
      ],
    ]);
    expect(texte(montage, 'apercu-statut')).toBe('Fenêtre de partage Android ouverte.');
  });

  it('on the desktop host the shared PDF is saved and its place shown', async () => {
    const bureau = bureauDouble({ enregistrer_fichier_local: '/docs/VONTAR Orvanel Pro/invites-portrait.pdf' });
    installer(bureau.portee);
    montage = await monter(panneau(description(3), { nomFichier: 'invites-portrait.pdf' }).element);
    await cliquer(montage.par('apercu-partager'));
    await laisserFinir();
    expect(bureau.appels.map(([commande]) => commande)).toEqual(['enregistrer_fichier_local']);
    expect(texte(montage, 'apercu-statut')).toBe('Fichier prêt à partager : /docs/VONTAR Orvanel Pro/invites-portrait.pdf');
  });

  it('shows the sharer’s own failure message', async () => {
    installer(androidDouble({}, { shareFile: 'aucune application' }, ['renderPdfPages']).portee);
    montage = await monter(panneau(description(3)).element);
    await cliquer(montage.par('apercu-partager'));
    await laisserFinir();
    expect(texte(montage, 'apercu-statut')).toBe('Partage Android impossible : aucune application');
  });

  it.each([
    ['the generator answers not ok', async () => ({ ok: false })],
    ['the generator gives no content', async () => ({ ok: true, base64: '' })],
    [
      'the generator throws',
      async () => {
        throw new Error('pdfmake absent');
      },
    ],
  ])('"Partage PDF impossible." when %s', async (_cas, generateurPdf) => {
    const android = androidDouble({}, {}, ['renderPdfPages']);
    installer(android.portee);
    montage = await monter(panneau(description(3), { generateurPdf }).element);
    await cliquer(montage.par('apercu-partager'));
    await laisserFinir();
    expect(android.appels).toEqual([]);
    expect(texte(montage, 'apercu-statut')).toBe(MESSAGE_PARTAGE_IMPOSSIBLE);
  });
});

describe('VisualiseurA4 native pages', () => {
  const image = (n: number) => ({ dataUrl: `data:image/png;base64,UGFnZQ${n}`, widthPx: 1200, heightPx: 1697 });

  it('are not asked for without the Android renderer', async () => {
    const { element, appels } = panneau(description(3));
    montage = await monter(element);
    await laisserFinir();
    expect(appels.generateur).toBe(0);
    expect(montage.par('visualiseur-a4-interne').dataset.pdfSource).toBe('a4-proportionnel');
  });

  it('replace the HTML sheets and decide the page count; the PDF is kept for sharing', async () => {
    const android = androidDouble({ renderPdfPages: { pages: [image(1), image(2), image(3)] } });
    installer(android.portee);
    const { element, appels } = panneau(description(3));
    montage = await monter(element);
    await laisserFinir();
    const m = montage;
    expect(m.par('visualiseur-a4-interne').dataset.pdfSource).toBe('native-pdfrenderer');
    expect(android.appels).toEqual([['renderPdfPages', { base64: 'JVBERi0xLjQK', maxWidth: 1200 }]]);
    expect(texte(m, 'doc-page-ind')).toBe('Page 1 / 3');
    expect(m.par('apercu-feuille-a4').querySelector('img')?.alt).toBe('Page PDF 1 sur 3 — État — Invités');
    await cliquer(m.par('apercu-partager'));
    await laisserFinir();
    expect(appels.generateur).toBe(1);
    expect(android.appels.map(([methode]) => methode)).toEqual(['renderPdfPages', 'shareFile']);
  });

  it('drop a result that arrives after the orientation changed, and show progress meanwhile', async () => {
    const attentes: ((pages: unknown) => void)[] = [];
    const largeurs: number[] = [];
    plugin({
      renderPdfPages: (args: { maxWidth: number }) => {
        largeurs.push(args.maxWidth);
        return new Promise((fin) => attentes.push(fin));
      },
    });
    const { element, appels } = panneau(description(3));
    montage = await monter(element);
    await laisserFinir();
    expect(texte(montage, 'apercu-statut')).toBe(MESSAGE_RENDU_NATIF);
    await montage.rendre(panneau(description(3, 'landscape'), {}, appels).element);
    await laisserFinir();
    expect(largeurs).toEqual([1200, 1400]);

    await act(async () => attentes[0]!({ pages: [image(1), image(2)] }));
    await laisserFinir();
    expect(montage.par('visualiseur-a4-interne').dataset.pdfSource).toBe('a4-proportionnel');
    expect(texte(montage, 'apercu-statut')).toBe(MESSAGE_RENDU_NATIF);

    await act(async () => attentes[1]!({ pages: [image(1)] }));
    await laisserFinir();
    expect(montage.par('visualiseur-a4-interne').dataset.pdfSource).toBe('native-pdfrenderer');
    expect(texte(montage, 'doc-page-ind')).toBe('Page 1 / 1');
    expect(texte(montage, 'apercu-statut')).toBe('');
  });

  it.each([
    ['fails', androidDouble({}, { renderPdfPages: 'PdfRenderer indisponible' })],
    ['returns no page', androidDouble({ renderPdfPages: { pages: [] } })],
  ])('a renderer that %s leaves the HTML sheets', async (_cas, android) => {
    installer(android.portee);
    montage = await monter(panneau(description(17)).element);
    await laisserFinir();
    expect(android.appels.map(([methode]) => methode)).toEqual(['renderPdfPages']);
    expect(montage.par('visualiseur-a4-interne').dataset.pdfSource).toBe('a4-proportionnel');
    expect(texte(montage, 'doc-page-ind')).toBe('Page 1 / 2');
    expect(texte(montage, 'apercu-statut')).toBe('');
  });
});
