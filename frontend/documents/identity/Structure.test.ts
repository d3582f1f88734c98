import { describe, expect, it } from 'vitest';
import { choisirPays } from './choisirPays';
import { fusionnerStructure, identiteEditable, STRUCTURE_DEFAUT, type Structure } from './Structure';

const PNG = 'data:image/png;base64,iVBORw0KGgo=';

describe('STRUCTURE_DEFAUT', () => {
  it('names the default country and its currency in the header mentions', () => {
    expect(STRUCTURE_DEFAUT).toMatchObject({
      nomOrganisme: 'Mon Entreprise',
      paysCode: 'CG',
      devise: 'FCFA',
      mentionsDroite: 'République du Congo\nDevise : FCFA (XAF)',
      villeSignature: 'Brazzaville',
      signataireFonction: 'Le Responsable',
      afficherLogo: false,
      apposerSignature: false,
      apposerCachet: false,
    });
  });
});

describe('fusionnerStructure', () => {
  it.each<[string, unknown]>([
    ['nothing stored', undefined],
    ['null', null],
    ['a text', 'structure'],
    ['a number', 42],
    ['an array', [{ nomOrganisme: 'X' }]],
    ['an empty object', {}],
  ])('gives the defaults for %s', (_cas, stockee) => {
    expect(fusionnerStructure(stockee)).toEqual(STRUCTURE_DEFAUT);
  });

  it('keeps stored fields and fills the missing ones (a record without signataireFonction)', () => {
    const lue = fusionnerStructure({ nomOrganisme: 'Famille Mabiala', villeSignature: 'Pointe-Noire', apposerCachet: true });
    expect(lue).toEqual({
      ...STRUCTURE_DEFAUT,
      nomOrganisme: 'Famille Mabiala',
      villeSignature: 'Pointe-Noire',
      apposerCachet: true,
    });
    expect(lue.signataireFonction).toBe('Le Responsable');
  });

  it.each<[string, Record<string, unknown>, keyof Structure, unknown]>([
    ['a number as name', { nomOrganisme: 12 }, 'nomOrganisme', 'Mon Entreprise'],
    ['a text as boolean', { afficherLogo: 'oui' }, 'afficherLogo', false],
    ['null as currency', { devise: null }, 'devise', 'FCFA'],
    ['levels that are not a list', { niveaux: 'Comité' }, 'niveaux', []],
    ['levels holding non-texts', { niveaux: ['Comité', 3, null, 'Famille'] }, 'niveaux', ['Comité', 'Famille']],
    ['an image that is a web address', { logoDataUrl: 'https://exemple.org/logo.png' }, 'logoDataUrl', undefined],
    ['an SVG image', { cachetDataUrl: 'data:image/svg+xml;base64,PHN2Zz4=' }, 'cachetDataUrl', undefined],
    ['an inline PNG', { signatureDataUrl: PNG }, 'signatureDataUrl', PNG],
    ['an empty name (kept as typed)', { nomOrganisme: '' }, 'nomOrganisme', ''],
  ])('with %s', (_cas, stockee, champ, attendu) => {
    expect(fusionnerStructure(stockee)[champ]).toEqual(attendu);
  });

  it('leaves out members that are not identity fields', () => {
    expect(fusionnerStructure({ nomOrganisme: 'A', inconnu: { profond: true } })).not.toHaveProperty('inconnu');
  });

  it('never shares the default levels list with its result', () => {
    fusionnerStructure({}).niveaux.push('modifié');
    expect(STRUCTURE_DEFAUT.niveaux).toEqual([]);
  });
});

describe('choisirPays', () => {
  const ecrite = { ...STRUCTURE_DEFAUT, niveaux: [], mentionsDroite: 'Mentions écrites à la main', nomOrganisme: 'Comité' };

  it.each([
    ['CG', 'FCFA', 'République du Congo\nDevise : FCFA (XAF)'],
    ['CD', 'CDF', 'République démocratique du Congo\nDevise : CDF (CDF)'],
    ['SN', 'FCFA', 'Sénégal\nDevise : FCFA (XOF)'],
  ])('%s sets the currency %s and replaces the hand-written mentions', (code, devise, mentions) => {
    expect(choisirPays(ecrite, code)).toEqual({ ...ecrite, paysCode: code, devise, mentionsDroite: mentions });
  });

  it('falls back to the Republic of the Congo for an unknown code', () => {
    expect(choisirPays(ecrite, 'FR')).toMatchObject({ paysCode: 'CG', devise: 'FCFA' });
  });

  it('leaves the identity-card fields to identiteEditable and nothing else', () => {
    expect(Object.keys(identiteEditable({ ...STRUCTURE_DEFAUT, niveaux: [], logoDataUrl: PNG })).sort()).toEqual([
      'devise',
      'mentionsDroite',
      'nomOrganisme',
      'paysCode',
      'signataireFonction',
      'signataireNom',
      'villeSignature',
    ]);
  });
});
