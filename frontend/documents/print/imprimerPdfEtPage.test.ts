// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { STRUCTURE_DEFAUT } from '../identity/Structure';
import { androidDouble } from '../../testing/hotesDoubles';
import { construirePageImpression } from './construirePageImpression';
import { imprimerPdfEtPage } from './imprimerPdfEtPage';

const HTML = construirePageImpression({
  typeDocument: 'fiche',
  titre: 'Invité mariage',
  dateDocument: '13/12/2026',
  structure: STRUCTURE_DEFAUT,
  entetes: ['Rubrique', 'Information enregistrée'],
  lignes: [['Nom', 'Alice & Bob']],
  alignements: ['left', 'left'],
  signable: true,
  orientation: 'portrait',
});

/** The page's window as the printer sees it, with its own print recorded. */
function fenetre() {
  const impressions: string[] = [];
  return { portee: { document, print: () => void impressions.push('fenêtre') }, impressions };
}

/** Replaces the frame's print (jsdom has none) with a recorder, as soon as the frame exists. */
function surveillerCadre(impressions: string[], echoue = false) {
  const observateur = new MutationObserver(() => {
    const cadre = document.querySelector('iframe');
    if (!cadre?.contentWindow) return;
    cadre.contentWindow.print = () => {
      if (echoue) throw new Error('impression refusée');
      impressions.push(`cadre:${cadre.contentDocument!.querySelector('td:last-child')!.textContent}`);
    };
  });
  observateur.observe(document.body, { childList: true });
  return observateur;
}

describe('document printer in a browser', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => {
    vi.useRealTimers();
    document.body.replaceChildren();
  });

  it('writes the page into a hidden frame, prints the frame 180 ms later, then removes it', async () => {
    const f = fenetre();
    const observateur = surveillerCadre(f.impressions);
    const resultat = await imprimerPdfEtPage('QUJD', HTML, 'Invité mariage', 'landscape', f.portee);
    observateur.disconnect();

    expect(resultat).toEqual({ ok: true, message: "Aperçu d'impression A4 envoyé vers l'imprimante." });
    const cadre = document.querySelector('iframe')!;
    expect(cadre.style).toMatchObject({ position: 'fixed', width: '0px', height: '0px', visibility: 'hidden' });
    expect(cadre.contentDocument!.title).toBe('Invité mariage');

    vi.advanceTimersByTime(179);
    expect(f.impressions).toEqual([]);
    vi.advanceTimersByTime(1);
    expect(f.impressions).toEqual(['cadre:Alice & Bob']);
    vi.advanceTimersByTime(2999);
    expect(document.querySelector('iframe')).not.toBeNull();
    vi.advanceTimersByTime(1);
    expect(document.querySelector('iframe')).toBeNull();
  });

  it('prints the main window when the frame cannot print', async () => {
    const f = fenetre();
    const observateur = surveillerCadre(f.impressions, true);
    await imprimerPdfEtPage('QUJD', HTML, 'T', 'portrait', f.portee);
    observateur.disconnect();
    vi.advanceTimersByTime(180);
    expect(f.impressions).toEqual(['fenêtre']);
    vi.advanceTimersByTime(3000);
    expect(document.querySelector('iframe')).toBeNull();
  });

  it('prints the main window when no frame can be made', async () => {
    const impressions: string[] = [];
    const portee = {
      document: {
        createElement: () => {
          throw new Error('pas de document');
        },
      },
      print: () => void impressions.push('fenêtre'),
    };
    await expect(imprimerPdfEtPage('QUJD', HTML, 'T', 'portrait', portee)).resolves.toEqual({
      ok: true,
      message: "Fenêtre d'impression ouverte.",
    });
    expect(impressions).toEqual(['fenêtre']);
  });
});

describe('document printer on the Android host', () => {
  it('sends the PDF to the print service and makes no frame', async () => {
    const { portee, appels } = androidDouble();
    await expect(imprimerPdfEtPage('QUJD', HTML, 'État — Invités', 'landscape', { ...portee, document })).resolves.toEqual({
      ok: true,
      message: "Service d'impression Android ouvert (Paysage).",
    });
    expect(appels).toHaveLength(1);
    const [nom, args] = appels[0]!;
    expect(nom).toBe('printPdf');
    expect(args).toMatchObject({ base64: 'QUJD', jobName: 'État — Invités', orientation: 'landscape' });
    expect((args as { filename: string }).filename).toMatch(/^print-\d+\.pdf$/);
    expect(document.querySelector('iframe')).toBeNull();
  });

  it('reports the print service’s error', async () => {
    const { portee } = androidDouble({}, { printPdf: 'aucune imprimante' });
    await expect(imprimerPdfEtPage('QUJD', HTML, 'T', undefined, portee)).resolves.toEqual({
      ok: false,
      message: 'Impression Android impossible : aucune imprimante',
    });
  });
});
