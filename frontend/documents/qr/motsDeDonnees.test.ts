import { describe, expect, it } from 'vitest';
import { motsDeDonnees, preparerDonnees } from './motsDeDonnees';
import { VERSIONS_QR } from './versionPour';

const octetsDe = (texte: string) => new TextEncoder().encode(texte);

describe('preparerDonnees: version choice', () => {
  it.each<[string, string, number]>([
    ['empty text', '', 1],
    ['17 bytes', 'a'.repeat(17), 1],
    ['18 bytes', 'a'.repeat(18), 2],
    ['32 bytes', 'a'.repeat(32), 2],
    ['33 bytes', 'a'.repeat(33), 3],
    ['53 bytes', 'a'.repeat(53), 3],
    ['54 bytes', 'a'.repeat(54), 4],
    ['106 bytes', 'a'.repeat(106), 5],
    ['134 bytes', 'a'.repeat(134), 6],
    ['135 bytes', 'a'.repeat(135), 7],
    ['150-byte link', 'https://192.168.1.20:47820/rejoindre-equipe?code=' + '7'.repeat(101), 7],
    ['155 bytes', 'a'.repeat(155), 8],
    ['192 bytes', 'a'.repeat(192), 8],
    ['8 é and a letter: 17 bytes in 9 characters', 'é'.repeat(8) + 'a', 1],
    ['9 é: 18 bytes in 9 characters', 'é'.repeat(9), 2],
    ['6 euro signs: 18 bytes', '€'.repeat(6), 2],
    ['4 emoji and a letter: 17 bytes', '😀'.repeat(4) + 'a', 1],
  ])('%s → version %i', (_nom, texte, version) => {
    const donnees = preparerDonnees(texte);
    expect(donnees.version.version).toBe(version);
    expect(donnees.octets).toEqual(octetsDe(texte));
    expect(donnees.tronque).toBe(false);
  });
});

describe('preparerDonnees: text beyond 192 bytes', () => {
  it.each<[string, string, number]>([
    ['193 ASCII bytes', 'a'.repeat(193), 192],
    ['400 ASCII bytes', 'b'.repeat(400), 192],
    ['192 ASCII bytes then é', 'a'.repeat(192) + 'é', 192],
    ['191 ASCII bytes then é (cut would split it)', 'a'.repeat(191) + 'é', 191],
    ['190 ASCII bytes then € (3 bytes)', 'a'.repeat(190) + '€', 190],
    ['189 ASCII bytes then an emoji (4 bytes)', 'a'.repeat(189) + '😀', 189],
    ['only é, 2 bytes each', 'é'.repeat(100), 192],
    ['only €, 3 bytes each', '€'.repeat(65), 192],
    ['only emoji, 4 bytes each', '😀'.repeat(49), 192],
    ['ASCII then € across the limit', 'a'.repeat(10) + '€'.repeat(61), 190],
  ])('%s: keeps the first %i bytes, whole characters only', (_nom, texte, longueur) => {
    const donnees = preparerDonnees(texte);
    expect(donnees.version.version).toBe(8);
    expect(donnees.tronque).toBe(true);
    expect(donnees.octets).toEqual(octetsDe(texte).slice(0, longueur));
    const relu = new TextDecoder('utf-8', { fatal: true }).decode(donnees.octets);
    expect(texte.startsWith(relu)).toBe(true);
  });
});

/** Reads a byte-mode segment back as a reader would, and checks what follows it. */
function relireFlux(mots: Uint8Array): { mode: number; octets: number[]; bourrage: number[]; bitsApres: number[] } {
  let position = 0;
  const lire = (n: number) => {
    let v = 0;
    for (let i = 0; i < n; i++, position++) v = (v << 1) | ((mots[position >>> 3]! >>> (7 - (position & 7))) & 1);
    return v;
  };
  const mode = lire(4);
  const compte = lire(8);
  const octets = Array.from({ length: compte }, () => lire(8));
  const bitsApres: number[] = [];
  while (position % 8 !== 0) bitsApres.push(lire(1));
  const bourrage = Array.from(mots.subarray(position / 8));
  return { mode, octets, bourrage, bitsApres };
}

describe('motsDeDonnees', () => {
  const cas: [string, string, number][] = [
    ['empty text', '', 1],
    ['one byte', 'A', 1],
    ['16 bytes', 'x'.repeat(16), 1],
    ['17 bytes, stream full', 'y'.repeat(17), 1],
    ['accented text', 'Fête à Pointe-Noire', 2],
    ['every byte value pattern', String.fromCharCode(...Array.from({ length: 100 }, (_v, i) => 0x20 + (i % 95))), 5],
    ['two-block version', 'z'.repeat(150), 7],
    ['largest version, full', 'w'.repeat(192), 8],
  ];

  it.each(cas)('%s: byte mode, count, bytes, zero terminator, then 236/17 pad bytes', (_nom, texte, numero) => {
    const version = VERSIONS_QR[numero - 1]!;
    const octets = octetsDe(texte);
    const mots = motsDeDonnees(octets, version);
    expect(mots).toHaveLength(version.motsDonnees);
    const relu = relireFlux(mots);
    expect(relu.mode).toBe(0b0100);
    expect(relu.octets).toEqual(Array.from(octets));
    // 12 + 8·n bits end 4 bits short of a byte boundary, which the terminator fills exactly.
    expect(relu.bitsApres).toEqual([0, 0, 0, 0]);
    expect(relu.bourrage).toEqual(Array.from({ length: relu.bourrage.length }, (_v, i) => (i % 2 === 0 ? 236 : 17)));
  });

  it.each<[number, number, number]>([
    // bytes, version, pad bytes left after the 12 header bits, the data and the terminator
    [0, 1, 17],
    [16, 1, 1],
    [17, 1, 0],
    [15, 1, 2],
    [190, 8, 2],
    [191, 8, 1],
    [192, 8, 0],
  ])('%i bytes in version %i leave %i pad bytes', (nombre, numero, pads) => {
    const version = VERSIONS_QR[numero - 1]!;
    const mots = motsDeDonnees(new Uint8Array(nombre).fill(0x61), version);
    const fin = Array.from(mots.subarray(version.motsDonnees - pads));
    expect(fin).toEqual(Array.from({ length: pads }, (_v, i) => (i % 2 === 0 ? 236 : 17)));
    if (pads < version.motsDonnees) expect([236, 17]).not.toContain(mots[version.motsDonnees - pads - 1]);
  });
});
