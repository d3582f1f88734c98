/**
 * The module matrix of a code: function patterns (finders, timing, alignment, dark module,
 * format and version information) and the codewords placed in the zigzag order of ISO/IEC 18004
 * under mask pattern 0. true is a dark module.
 */
import type { VersionQr } from './versionPour';

/** Level L with mask pattern 0, BCH-coded and XOR-masked with 0x5412. */
export const INFORMATION_FORMAT = 0x77c4;

/** The BCH-coded version words, present from version 7 on. */
export const INFORMATIONS_VERSION: Readonly<Record<number, number>> = { 7: 0x07c94, 8: 0x085bc };

class MatriceDeTravail {
  /** null while a module has no value yet. */
  readonly valeurs: (boolean | null)[][];
  readonly fonction: boolean[][];

  constructor(readonly taille: number) {
    this.valeurs = Array.from({ length: taille }, () => new Array<boolean | null>(taille).fill(null));
    this.fonction = Array.from({ length: taille }, () => new Array<boolean>(taille).fill(false));
  }

  fixer(ligne: number, colonne: number, sombre: boolean): void {
    this.valeurs[ligne]![colonne] = sombre;
    this.fonction[ligne]![colonne] = true;
  }

  /** Keeps the module away from the data without giving it a value (a value already set stays). */
  reserver(ligne: number, colonne: number): void {
    this.fonction[ligne]![colonne] = true;
  }
}

function dessinerFinder(m: MatriceDeTravail, ligneCoin: number, colonneCoin: number): void {
  const dans = (d: number, min: number, max: number) => d >= min && d <= max;
  for (let dr = -1; dr <= 7; dr++) {
    for (let dc = -1; dc <= 7; dc++) {
      const ligne = ligneCoin + dr;
      const colonne = colonneCoin + dc;
      if (!dans(ligne, 0, m.taille - 1) || !dans(colonne, 0, m.taille - 1)) continue;
      // The 7×7 finder (dark ring, light ring, dark 3×3 core) inside its light separator.
      const sombre =
        dans(dr, 0, 6) && dans(dc, 0, 6) && (dr === 0 || dr === 6 || dc === 0 || dc === 6 || (dans(dr, 2, 4) && dans(dc, 2, 4)));
      m.fixer(ligne, colonne, sombre);
    }
  }
}

function dessinerMotifsFonction(m: MatriceDeTravail, version: VersionQr): void {
  const n = m.taille;
  dessinerFinder(m, 0, 0);
  dessinerFinder(m, 0, n - 7);
  dessinerFinder(m, n - 7, 0);

  for (let i = 8; i <= n - 9; i++) {
    m.fixer(6, i, i % 2 === 0);
    m.fixer(i, 6, i % 2 === 0);
  }

  const centres = version.centresAlignement;
  for (const ligne of centres) {
    for (const colonne of centres) {
      // These three would overlap the finder patterns.
      if ((ligne === 6 && colonne === 6) || (ligne === 6 && colonne === n - 7) || (ligne === n - 7 && colonne === 6)) {
        continue;
      }
      for (let dr = -2; dr <= 2; dr++) {
        for (let dc = -2; dc <= 2; dc++) {
          m.fixer(ligne + dr, colonne + dc, Math.max(Math.abs(dr), Math.abs(dc)) !== 1);
        }
      }
    }
  }

  m.fixer(n - 8, 8, true);

  for (let i = 0; i <= 8; i++) {
    if (i === 6) continue;
    m.reserver(8, i);
    m.reserver(i, 8);
  }
  for (let i = 0; i < 8; i++) {
    m.reserver(8, n - 1 - i);
    m.reserver(n - 1 - i, 8);
  }

  const motVersion = INFORMATIONS_VERSION[version.version];
  if (motVersion !== undefined) {
    for (let i = 0; i < 18; i++) {
      const sombre = ((motVersion >>> i) & 1) === 1;
      const a = Math.floor(i / 3);
      const b = n - 11 + (i % 3);
      m.fixer(a, b, sombre);
      m.fixer(b, a, sombre);
    }
  }
}

function placerDonnees(m: MatriceDeTravail, mots: Uint8Array): void {
  const n = m.taille;
  const totalBits = mots.length * 8;
  let indexBit = 0;
  let montante = true;
  for (let droite = n - 1; droite >= 1; droite -= 2) {
    // Column 6 holds the vertical timing pattern, so the pairs to its left shift by one.
    if (droite === 6) droite = 5;
    for (let k = 0; k < n; k++) {
      const ligne = montante ? n - 1 - k : k;
      for (const colonne of [droite, droite - 1]) {
        if (m.fonction[ligne]![colonne]) continue;
        let sombre = false;
        if (indexBit < totalBits) {
          sombre = ((mots[indexBit >>> 3]! >>> (7 - (indexBit & 7))) & 1) === 1;
          indexBit++;
        }
        // Mask pattern 0.
        if ((ligne + colonne) % 2 === 0) sombre = !sombre;
        m.valeurs[ligne]![colonne] = sombre;
      }
    }
    montante = !montante;
  }
}

function ecrireFormat(m: MatriceDeTravail): void {
  const n = m.taille;
  const bit = (i: number) => ((INFORMATION_FORMAT >>> i) & 1) === 1;
  for (let i = 0; i <= 5; i++) m.fixer(i, 8, bit(i));
  m.fixer(7, 8, bit(6));
  m.fixer(8, 8, bit(7));
  m.fixer(8, 7, bit(8));
  for (let i = 9; i <= 14; i++) m.fixer(8, 14 - i, bit(i));
  for (let i = 0; i <= 7; i++) m.fixer(8, n - 1 - i, bit(i));
  for (let i = 8; i <= 14; i++) m.fixer(n - 15 + i, 8, bit(i));
}

/** The full matrix for the interleaved codewords of the version, indexed [row][column]. */
export function construireMatrice(version: VersionQr, mots: Uint8Array): boolean[][] {
  const m = new MatriceDeTravail(version.taille);
  dessinerMotifsFonction(m, version);
  placerDonnees(m, mots);
  ecrireFormat(m);
  return m.valeurs.map((ligne) => ligne.map((v) => v === true));
}

/** Which modules belong to function patterns, for the same version. */
export function modulesDeFonction(version: VersionQr): boolean[][] {
  const m = new MatriceDeTravail(version.taille);
  dessinerMotifsFonction(m, version);
  return m.fonction;
}
