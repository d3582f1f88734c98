import { describe, expect, it } from 'vitest';
import { libelleOptionPays, mentionsDroitePays, paysParCode, prefixeTelephone, reglagesPays } from './pays';

describe('paysParCode', () => {
  it.each([
    ['CM', 'Cameroun', 'XAF'],
    ['SN', 'Sénégal', 'XOF'],
    ['CD', 'République démocratique du Congo', 'CDF'],
    ['CG', 'République du Congo', 'XAF'],
    ['FR', 'République du Congo', 'XAF'],
    ['cm', 'République du Congo', 'XAF'],
    ['', 'République du Congo', 'XAF'],
    [undefined, 'République du Congo', 'XAF'],
  ])('finds %j as %s', (code, nom, devise) => {
    const pays = paysParCode(code);
    expect(pays.nom).toBe(nom);
    expect(pays.devise).toBe(devise);
  });
});

describe('country texts', () => {
  it.each([
    ['CG', 'République du Congo (+242 — FCFA)', 'République du Congo\nDevise : FCFA (XAF)'],
    ['CD', 'République démocratique du Congo (+243 — CDF)', 'République démocratique du Congo\nDevise : CDF (CDF)'],
    ['CI', "Côte d'Ivoire (+225 — FCFA)", "Côte d'Ivoire\nDevise : FCFA (XOF)"],
  ])('%s: drop-down label and document mentions', (code, libelle, mentions) => {
    const pays = paysParCode(code);
    expect(libelleOptionPays(pays)).toBe(libelle);
    expect(mentionsDroitePays(pays)).toBe(mentions);
  });

  it('writes code, currency label and mentions into the organisation settings', () => {
    expect(reglagesPays(paysParCode('CD'))).toEqual({
      paysCode: 'CD',
      devise: 'CDF',
      mentionsDroite: 'République démocratique du Congo\nDevise : CDF (CDF)',
    });
  });

  it.each([
    ['GA', '+241 '],
    ['XX', '+242 '],
  ])('pre-fills telephones for %s with %j', (code, prefixe) => {
    expect(prefixeTelephone(code)).toBe(prefixe);
  });
});
