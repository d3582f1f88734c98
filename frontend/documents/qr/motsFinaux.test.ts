import { describe, expect, it } from 'vitest';
import { motsFinaux, polynomeGenerateur, resteReedSolomon } from './motsFinaux';
import { EXPONENTS, produitGf } from './produitGf';
import { VERSIONS_QR } from './versionPour';

/** Horner evaluation of a polynomial given highest degree first. */
function evaluer(coefficients: ArrayLike<number>, x: number): number {
  let somme = 0;
  for (let i = 0; i < coefficients.length; i++) somme = produitGf(somme, x) ^ coefficients[i]!;
  return somme;
}

/** Deterministic pseudo-random bytes, so a failing case can be replayed. */
function octetsPseudoAleatoires(longueur: number, graine: number): Uint8Array {
  const sortie = new Uint8Array(longueur);
  let etat = graine >>> 0 || 1;
  for (let i = 0; i < longueur; i++) {
    etat ^= etat << 13;
    etat ^= etat >>> 17;
    etat ^= etat << 5;
    sortie[i] = etat & 0xff;
  }
  return sortie;
}

const DEGRES = [...new Set(VERSIONS_QR.map((v) => v.motsCorrectionParBloc))];

describe('polynomeGenerateur', () => {
  it.each(DEGRES)('degree %i: monic, vanishing at α^0 … α^(e−1) and not at α^e', (e) => {
    const g = polynomeGenerateur(e);
    expect(g).toHaveLength(e + 1);
    expect(g[0]).toBe(1);
    for (let i = 0; i < e; i++) expect(evaluer(g, EXPONENTS[i]!)).toBe(0);
    expect(evaluer(g, EXPONENTS[e]!)).not.toBe(0);
  });
});

describe('resteReedSolomon', () => {
  const cas = VERSIONS_QR.map((v) => [v.version, v.motsDonnees / v.blocs, v.motsCorrectionParBloc] as const);

  it.each(cas)('version %i (%i data, %i EC per block): the codeword polynomial vanishes at α^0 … α^(e−1)', (version, k, e) => {
    const generateur = polynomeGenerateur(e);
    for (const graine of [1, 2, 3, version * 7919]) {
      const donnees = octetsPseudoAleatoires(k, graine);
      const reste = resteReedSolomon(donnees, generateur);
      expect(reste).toHaveLength(e);
      const mot = [...donnees, ...reste];
      for (let i = 0; i < e; i++) expect(evaluer(mot, EXPONENTS[i]!)).toBe(0);
      // A single changed byte must break the property, else the check above proves nothing.
      const altere = [...mot];
      altere[graine % mot.length]! ^= 0x5a;
      expect(Array.from({ length: e }, (_v, i) => evaluer(altere, EXPONENTS[i]!)).some((s) => s !== 0)).toBe(true);
    }
  });

  it.each([
    ['all zeros', new Uint8Array(19)],
    ['one leading 1', Uint8Array.of(1, ...new Uint8Array(18))],
    ['all 255', new Uint8Array(19).fill(255)],
  ])('%s: remainder satisfies the property too', (_nom, donnees) => {
    const reste = resteReedSolomon(donnees, polynomeGenerateur(7));
    const mot = [...donnees, ...reste];
    for (let i = 0; i < 7; i++) expect(evaluer(mot, EXPONENTS[i]!)).toBe(0);
  });
});

describe('motsFinaux', () => {
  it.each(VERSIONS_QR.map((v) => [v.version, v] as const))('version %i: blocks interleaved, data then EC', (_n, version) => {
    const donnees = octetsPseudoAleatoires(version.motsDonnees, version.version);
    const sortie = motsFinaux(donnees, version);
    const e = version.motsCorrectionParBloc;
    const k = version.motsDonnees / version.blocs;
    expect(sortie).toHaveLength(version.motsDonnees + e * version.blocs);
    for (let b = 0; b < version.blocs; b++) {
      const bloc = donnees.subarray(b * k, (b + 1) * k);
      const lus = Array.from({ length: k }, (_v, i) => sortie[i * version.blocs + b]);
      expect(lus).toEqual(Array.from(bloc));
      const correction = Array.from({ length: e }, (_v, i) => sortie[version.motsDonnees + i * version.blocs + b]);
      expect(correction).toEqual(Array.from(resteReedSolomon(bloc, polynomeGenerateur(e))));
    }
  });
});
