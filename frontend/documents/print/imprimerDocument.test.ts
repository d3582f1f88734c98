// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { androidDouble } from '../../testing/hotesDoubles';
import { STRUCTURE_DEFAUT } from '../identity/Structure';
import type { DescriptionDocument } from '../model/DescriptionDocument';
import { imprimerDocument } from './imprimerDocument';

const DESCRIPTION: DescriptionDocument = {
  typeDocument: 'liste',
  titre: 'Invités <VIP> & proches',
  dateDocument: '13/12/2026',
  structure: STRUCTURE_DEFAUT,
  entetes: ['Nom', 'Table'],
  lignes: [['Awa', 'Table 1']],
  alignements: ['left', 'left'],
  signable: true,
  orientation: 'landscape',
};

beforeEach(() => {
  // Under a test runner the engine warns that no local file policy is set.
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
});
afterEach(() => {
  delete (globalThis as Record<string, unknown>).vontarNatif;
  document.body.replaceChildren();
});

describe('imprimerDocument', { timeout: 60_000 }, () => {
  it('on Android hands the rendered PDF to the print service under the title and orientation', async () => {
    const { portee, appels } = androidDouble();
    Object.assign(globalThis, portee);

    const resultat = await imprimerDocument(DESCRIPTION);

    expect(resultat).toMatchObject({ ok: true, message: "Service d'impression Android ouvert (Paysage)." });
    expect(resultat.definition.pageOrientation).toBe('landscape');
    const [[methode, args]] = appels as [[string, { filename: string; base64: string; jobName: string; orientation: string }]];
    expect(methode).toBe('printPdf');
    expect(args).toMatchObject({ jobName: 'Invités <VIP> & proches', orientation: 'landscape' });
    expect(args.filename).toMatch(/^print-\d+\.pdf$/);
    expect(atob(args.base64).slice(0, 5)).toBe('%PDF-');
    expect(document.querySelector('iframe')).toBeNull();
  });

  it('in a browser writes the print page, title as typed, into a hidden frame and prints the frame', async () => {
    // jsdom has no print function: the frame's is replaced by a recorder as soon as it exists.
    const impressions: string[] = [];
    const observateur = new MutationObserver(() => {
      const fenetre = document.querySelector('iframe')?.contentWindow;
      if (fenetre) fenetre.print = () => void impressions.push(fenetre.document.title);
    });
    observateur.observe(document.body, { childList: true });

    const resultat = await imprimerDocument(DESCRIPTION);

    expect(resultat).toMatchObject({ ok: true, message: "Aperçu d'impression A4 envoyé vers l'imprimante." });
    const cadre = document.querySelector('iframe');
    expect(cadre?.contentDocument?.querySelector('h1')?.textContent).toBe('Invités <VIP> & proches');
    expect(cadre?.contentDocument?.querySelector('script')).toBeNull();
    await vi.waitFor(() => expect(impressions).toEqual(['Invités <VIP> & proches']));
    observateur.disconnect();
  });
});
