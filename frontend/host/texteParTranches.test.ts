import { describe, expect, it } from 'vitest';
import { octetsDeTexte, texteParTranches } from './texteParTranches';

describe('a text rebuilt from its bytes in slices', () => {
  it('is the same text, characters cut between two slices included', async () => {
    // "€" takes three bytes: the slice boundaries, 4 and 8 MiB, fall inside one.
    const texte = `Élodie ${'€'.repeat(3_000_000)} Nkounkou`;
    expect(octetsDeTexte(texte).length).toBeGreaterThan(8 * 1024 * 1024);
    expect(await texteParTranches(octetsDeTexte(texte))).toBe(texte);
    expect(await texteParTranches(new Uint8Array(0))).toBe('');
  });
});
