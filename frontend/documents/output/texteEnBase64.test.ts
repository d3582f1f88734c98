import { describe, expect, it } from 'vitest';
import { texteEnBase64 } from './texteEnBase64';

describe('texteEnBase64', () => {
  it.each([
    ['empty', ''],
    ['accents and symbols', 'Cérémonie — dot « 2 800 000 FCFA » ✓'],
    ['longer than one slice', 'é'.repeat(40000) + 'fin'],
  ])('%s: the base64 of the UTF-8 bytes', (_cas, texte) => {
    expect(texteEnBase64(texte)).toBe(Buffer.from(texte, 'utf8').toString('base64'));
  });
});
