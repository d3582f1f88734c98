import { describe, expect, it, vi } from 'vitest';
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
});
