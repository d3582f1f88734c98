import { pbkdf2Sync } from 'node:crypto';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { hacherSecret, nouveauSel, verifierSecret } from './hacherSecret';

// Computed independently: UTF-8 bytes of the secret as typed, salt bytes from its hex.
const attendu = (secret: string, selHex: string) =>
  pbkdf2Sync(Buffer.from(secret, 'utf8'), Buffer.from(selHex, 'hex'), 600000, 32, 'sha256').toString('hex');

// A collaborator's page over plain http: random bytes, but no crypto.subtle.
const sansSubtle = () => vi.stubGlobal('crypto', { getRandomValues: globalThis.crypto.getRandomValues.bind(globalThis.crypto) });

afterEach(() => vi.unstubAllGlobals());

const CAS: [string, string, string][] = [
  ['a PIN', '482915', '00ff10a0b1c2d3e4f5061728394a5b6c'],
  ['six spaces, kept as typed', '      ', '0123456789abcdef0123456789abcdef'],
  ['accents left unnormalised', 'Cle\u0301 é €🎉 ', 'fedcba9876543210fedcba9876543210'],
];

describe.each([
  ['WebCrypto', () => undefined],
  ['the pure-JS fallback', sansSubtle],
])('secret hash through %s', (_moyen, preparer) => {
  it.each(CAS)('hashes %s like PBKDF2-SHA-256 with 600000 rounds', async (_cas, secret, sel) => {
    preparer();
    const hash = await hacherSecret(secret, sel);
    expect(hash).toMatch(/^[0-9a-f]{64}$/);
    expect(hash).toBe(attendu(secret, sel));
  });
});

describe.each([
  ['WebCrypto', () => undefined],
  ['the pure-JS fallback', sansSubtle],
])('published PBKDF2-HMAC-SHA-256 vectors (RFC 7914) through %s', (_moyen, preparer) => {
  it.each([
    ['passwd', '73616c74' /* "salt" */, 1, '55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc'],
    ['Password', '4e61436c' /* "NaCl" */, 80000, '4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56'],
  ])('%s with %i round(s)', async (secret, sel, tours, vecteur) => {
    preparer();
    expect(await hacherSecret(secret, sel, tours)).toBe(vecteur);
  });
});

describe('secret hash', () => {
  it('gives the same hex with and without crypto.subtle for a fresh salt', async () => {
    const sel = nouveauSel();
    const avecSubtle = await hacherSecret('135790', sel);
    sansSubtle();
    expect(await hacherSecret('135790', sel)).toBe(avecSubtle);
  });

  it('falls back to the pure-JS PBKDF2 when WebCrypto refuses the derivation', async () => {
    const vrai = globalThis.crypto;
    const refus = () => Promise.reject(new DOMException('refusé', 'OperationError'));
    vi.stubGlobal('crypto', {
      getRandomValues: vrai.getRandomValues.bind(vrai),
      subtle: { importKey: refus, deriveBits: refus },
    });
    const sel = '9f'.repeat(16);
    expect(await hacherSecret('000000', sel)).toBe(attendu('000000', sel));
  });

  it('draws 32 lower-case hex digits, different every time, also without crypto.subtle', () => {
    const sels = new Set([nouveauSel(), nouveauSel()]);
    sansSubtle();
    sels.add(nouveauSel());
    expect(sels.size).toBe(3);
    for (const sel of sels) expect(sel).toMatch(/^[0-9a-f]{32}$/);
  });

  it.each(['', 'xyz', 'abc', '0g0000000000000000000000000000000'])('rejects the malformed salt %j', async (sel) => {
    await expect(hacherSecret('123456', sel)).rejects.toThrow();
  });

  it('checks a secret against a stored hash', async () => {
    const sel = '11111111222222223333333344444444';
    const stocke = attendu('246810', sel);
    const [bon, mauvais] = await Promise.all([verifierSecret('246810', sel, stocke), verifierSecret('246811', sel, stocke)]);
    expect([bon, mauvais]).toEqual([true, false]);
  });
});
