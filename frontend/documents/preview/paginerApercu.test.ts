import { describe, expect, it } from 'vitest';
import { nombrePagesApercu, paginerApercu } from './paginerApercu';

const lignes = (n: number) => Array.from({ length: n }, (_, i) => [`r${i + 1}`]);

describe('paginerApercu', () => {
  it.each([
    ['portrait', 0, [[0, 0]]],
    ['portrait', 16, [[0, 16]]],
    [
      'portrait',
      17,
      [
        [0, 16],
        [16, 1],
      ],
    ],
    [
      'portrait',
      33,
      [
        [0, 16],
        [16, 16],
        [32, 1],
      ],
    ],
    ['landscape', 10, [[0, 10]]],
    [
      'landscape',
      11,
      [
        [0, 10],
        [10, 1],
      ],
    ],
  ] as const)('%s, %i rows: pages as [start, count]', (orientation, n, attendu) => {
    const pages = paginerApercu(lignes(n), orientation);
    expect(pages.map((p) => [p.debut, p.lignes.length])).toEqual(attendu);
  });

  it('keeps every row once, in order', () => {
    const source = lignes(37);
    expect(paginerApercu(source, 'landscape').flatMap((p) => p.lignes)).toEqual(source);
  });
});

describe('nombrePagesApercu', () => {
  it.each([
    [2, 0, 2],
    [2, 5, 5],
    [0, 0, 1],
    [3, 1, 1],
  ])('html %i, native %i → %i', (html, natives, attendu) => {
    expect(nombrePagesApercu(html, natives)).toBe(attendu);
  });
});
