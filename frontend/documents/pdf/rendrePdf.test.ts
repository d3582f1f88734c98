import { describe, expect, it, vi } from 'vitest';
import { STRUCTURE_DEFAUT } from '../identity/Structure';
import { definitionPdf } from './definitionPdf';
import { rendrePdf } from './rendrePdf';

describe('rendrePdf', { timeout: 60_000 }, () => {
  it('hands an engine failure to the caller', async () => {
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    await expect(rendrePdf({ content: [{ image: 'data:image/png;base64,AAAA' }] })).rejects.toThrow(/image/i);
  });

  it('never fetches an image from the network', async () => {
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    const appels = vi.spyOn(globalThis, 'fetch');
    await expect(rendrePdf({ content: [{ image: 'logo' }], images: { logo: 'http://127.0.0.1:9/logo.png' } })).rejects.toThrow(
      /denied/i,
    );
    expect(appels).not.toHaveBeenCalled();
  });

  it('leaves the definition it renders as it was built', async () => {
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    const definition = definitionPdf({
      typeDocument: 'liste',
      titre: 'État',
      dateDocument: '13/12/2026',
      structure: STRUCTURE_DEFAUT,
      entetes: ['Nom', 'Montant'],
      lignes: Array.from({ length: 60 }, (_, i) => [`Invité ${i}`, `${i} FCFA`]),
      ligneTotaux: ['TOTAL (60)', '1 770 FCFA'],
      alignements: ['left', 'right'],
      signable: true,
      orientation: 'portrait',
    });
    const avant = JSON.stringify(definition);
    await rendrePdf(definition);
    expect(JSON.stringify(definition)).toBe(avant);
  });
});
