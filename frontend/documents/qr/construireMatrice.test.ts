import { describe, expect, it } from 'vitest';
import { INFORMATION_FORMAT, INFORMATIONS_VERSION, modulesDeFonction } from './construireMatrice';
import { matriceQr } from './encoderQr';
import { VERSIONS_QR } from './versionPour';

/** Texts that land on each version, from 1 to 8. */
const TEXTE_PAR_VERSION = [10, 30, 50, 70, 100, 130, 150, 180].map((n, i) => [i + 1, 'q'.repeat(n)] as const);

/** Remainder bits of ISO/IEC 18004 for versions 1 to 8: the free modules beyond the codewords. */
const BITS_RESTANTS = [0, 7, 7, 7, 7, 7, 0, 0];

/** Remainder of a binary polynomial division, for checking BCH code words. */
function resteBinaire(valeur: number, generateur: number): number {
  const degre = Math.floor(Math.log2(generateur));
  for (let d = Math.floor(Math.log2(valeur || 1)); d >= degre; d--) {
    if ((valeur >>> d) & 1) valeur ^= generateur << (d - degre);
  }
  return valeur;
}

describe('layout of the function patterns', () => {
  it.each(VERSIONS_QR.map((v) => [v.version, v] as const))(
    'version %i leaves exactly the modules for its codewords plus the remainder bits',
    (numero, version) => {
      const fonction = modulesDeFonction(version);
      expect(fonction).toHaveLength(version.taille);
      const libres = fonction.flat().filter((f) => !f).length;
      const mots = version.motsDonnees + version.motsCorrectionParBloc * version.blocs;
      expect(libres).toBe(mots * 8 + BITS_RESTANTS[numero - 1]!);
    },
  );
});

describe('matriceQr: function patterns', () => {
  it.each(TEXTE_PAR_VERSION)('version %i: size, finders with separators, timing, dark module', (numero, texte) => {
    const { version, modules } = matriceQr(texte);
    expect(version).toBe(numero);
    const n = 17 + 4 * numero;
    expect(modules).toHaveLength(n);
    for (const ligne of modules) expect(ligne).toHaveLength(n);
    const a = (r: number, c: number) => modules[r]![c]!;

    for (const [r0, c0] of [
      [0, 0],
      [0, n - 7],
      [n - 7, 0],
    ] as const) {
      for (let dr = -1; dr <= 7; dr++) {
        for (let dc = -1; dc <= 7; dc++) {
          const r = r0 + dr;
          const c = c0 + dc;
          if (r < 0 || c < 0 || r >= n || c >= n) continue;
          const distance = Math.max(Math.abs(dr - 3), Math.abs(dc - 3));
          // Rings around the centre: 0–1 dark core, 2 light, 3 dark, 4 light separator.
          expect(a(r, c), `finder (${r0}, ${c0}) at ${r}, ${c}`).toBe(distance !== 2 && distance !== 4);
        }
      }
    }
    for (let i = 8; i <= n - 9; i++) {
      expect(a(6, i)).toBe(i % 2 === 0);
      expect(a(i, 6)).toBe(i % 2 === 0);
    }
    expect(a(n - 8, 8)).toBe(true);
  });

  it.each(TEXTE_PAR_VERSION)('version %i: alignment patterns at the standard centres', (numero, texte) => {
    const { modules } = matriceQr(texte);
    const n = modules.length;
    const centres = VERSIONS_QR[numero - 1]!.centresAlignement;
    let motifs = 0;
    for (const r of centres) {
      for (const c of centres) {
        const surFinder = (r === 6 && c === 6) || (r === 6 && c === n - 7) || (r === n - 7 && c === 6);
        if (surFinder) continue;
        motifs++;
        for (let dr = -2; dr <= 2; dr++) {
          for (let dc = -2; dc <= 2; dc++) {
            expect(modules[r + dr]![c + dc]).toBe(Math.max(Math.abs(dr), Math.abs(dc)) !== 1);
          }
        }
      }
    }
    expect(motifs).toBe(numero === 1 ? 0 : numero < 7 ? 1 : 6);
  });

  it('uses the format word of level L, mask 0, as a valid BCH code word', () => {
    const brut = INFORMATION_FORMAT ^ 0x5412;
    expect(brut >>> 13).toBe(0b01); // level L
    expect((brut >>> 10) & 0b111).toBe(0); // mask pattern 0
    expect(resteBinaire(brut, 0x537)).toBe(0);
  });

  it.each(TEXTE_PAR_VERSION)('version %i: both copies of the format information read back', (_numero, texte) => {
    const { modules } = matriceQr(texte);
    const n = modules.length;
    const bit = (r: number, c: number, i: number) => (modules[r]![c] ? 1 << i : 0);
    let premiere = 0;
    let seconde = 0;
    // Read in the reader's order: around the top-left finder, then split between the other two.
    const autourDuCoin = [
      [0, 8],
      [1, 8],
      [2, 8],
      [3, 8],
      [4, 8],
      [5, 8],
      [7, 8],
      [8, 8],
      [8, 7],
      [8, 5],
      [8, 4],
      [8, 3],
      [8, 2],
      [8, 1],
      [8, 0],
    ];
    autourDuCoin.forEach(([r, c], i) => (premiere |= bit(r!, c!, i)));
    for (let i = 0; i < 8; i++) seconde |= bit(8, n - 1 - i, i);
    for (let i = 8; i < 15; i++) seconde |= bit(n - 15 + i, 8, i);
    expect(premiere).toBe(INFORMATION_FORMAT);
    expect(seconde).toBe(INFORMATION_FORMAT);
  });

  it.each([7, 8])('version %i: the version word is a valid BCH code word for that version', (numero) => {
    const mot = INFORMATIONS_VERSION[numero]!;
    expect(mot >>> 12).toBe(numero);
    expect(resteBinaire(mot, 0x1f25)).toBe(0);
  });

  it.each(TEXTE_PAR_VERSION)('version %i: version information blocks only from version 7', (numero, texte) => {
    const { modules } = matriceQr(texte);
    const n = modules.length;
    const fonction = modulesDeFonction(VERSIONS_QR[numero - 1]!);
    let basGauche = 0;
    let hautDroite = 0;
    for (let i = 0; i < 18; i++) {
      const a = Math.floor(i / 3);
      const b = n - 11 + (i % 3);
      expect(fonction[a]![b]).toBe(numero >= 7);
      expect(fonction[b]![a]).toBe(numero >= 7);
      if (modules[a]![b]) hautDroite |= 1 << i;
      if (modules[b]![a]) basGauche |= 1 << i;
    }
    if (numero >= 7) {
      expect(hautDroite).toBe(INFORMATIONS_VERSION[numero]);
      expect(basGauche).toBe(INFORMATIONS_VERSION[numero]);
    }
  });
});
