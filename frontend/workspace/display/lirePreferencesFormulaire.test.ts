import { describe, expect, it } from 'vitest';
import { racineMemoire } from '../../testing/racineMemoire';
import { stockageEnPanne, stockageMemoire } from '../../testing/stockageMemoire';
import {
  appliquerPreferencesFormulaire,
  lirePreferencesFormulaire,
  preferencesFormulaireParDefaut,
  type PreferencesFormulaire,
} from './lirePreferencesFormulaire';

const BUREAU = 'vontar-form-affichage';
const TELEPHONE = 'vontar-form-affichage-android';

function prefs(h: number, e: number, personnalise = false): PreferencesFormulaire {
  return { hauteurChampPx: h, espacementLibellePx: e, personnaliseParUtilisateur: personnalise, versionSchema: 2 };
}

describe('preferencesFormulaireParDefaut', () => {
  it('gives 44/8 on the desktop and 40/2 on the phone', () => {
    expect(preferencesFormulaireParDefaut({ telephone: false })).toEqual(prefs(44, 8));
    expect(preferencesFormulaireParDefaut({ telephone: true })).toEqual(prefs(40, 2));
  });
});

describe('lirePreferencesFormulaire', () => {
  it.each([
    ['nothing stored, desktop', false, {}, prefs(44, 8)],
    ['nothing stored, phone', true, {}, prefs(40, 2)],
    ['height 70 clamps to 56', false, { [BUREAU]: '{"hauteurChampPx":70,"espacementLibellePx":8}' }, prefs(56, 8)],
    ['height 30 clamps to 40', false, { [BUREAU]: '{"hauteurChampPx":30,"espacementLibellePx":8}' }, prefs(40, 8)],
    ['gap 0 is the desktop default', false, { [BUREAU]: '{"hauteurChampPx":48,"espacementLibellePx":0}' }, prefs(48, 8)],
    ['gap 0 is the phone default', true, { [TELEPHONE]: '{"hauteurChampPx":48,"espacementLibellePx":0}' }, prefs(48, 2)],
    ['gap 1 clamps to 2', false, { [BUREAU]: '{"hauteurChampPx":48,"espacementLibellePx":1}' }, prefs(48, 2)],
    ['gap 20 clamps to 16', false, { [BUREAU]: '{"hauteurChampPx":48,"espacementLibellePx":20}' }, prefs(48, 16)],
    ['numbers as texts', false, { [BUREAU]: '{"hauteurChampPx":"50","espacementLibellePx":"6"}' }, prefs(50, 6)],
    ['unreadable values', false, { [BUREAU]: '{"hauteurChampPx":"haut","espacementLibellePx":null}' }, prefs(44, 8)],
    ['invalid JSON', false, { [BUREAU]: '{hauteur' }, prefs(44, 8)],
    ['JSON that is not a record', true, { [TELEPHONE]: '[48, 6]' }, prefs(40, 2)],
    ['the flag is kept', false, { [BUREAU]: JSON.stringify(prefs(52, 10, true)) }, prefs(52, 10, true)],
    ['the phone ignores the desktop key', true, { [BUREAU]: JSON.stringify(prefs(52, 10)) }, prefs(40, 2)],
    ['the desktop ignores the phone key', false, { [TELEPHONE]: JSON.stringify(prefs(52, 10)) }, prefs(44, 8)],
  ])('%s', (_cas, telephone, stocke, attendu) => {
    expect(lirePreferencesFormulaire(undefined, { telephone, stockage: stockageMemoire(stocke) })).toEqual(attendu);
  });

  it('reads the account record first, then the device record', () => {
    const stockage = stockageMemoire({
      [BUREAU]: JSON.stringify(prefs(48, 6)),
      [`${BUREAU}-a1`]: JSON.stringify(prefs(54, 12, true)),
    });
    expect(lirePreferencesFormulaire('a1', { telephone: false, stockage })).toEqual(prefs(54, 12, true));
    expect(lirePreferencesFormulaire('a2', { telephone: false, stockage })).toEqual(prefs(48, 6));
    expect(lirePreferencesFormulaire(undefined, { telephone: false, stockage })).toEqual(prefs(48, 6));
  });

  describe('phone reset', () => {
    it('reads 44/8 without the flag as 40/2 and rewrites the device and account records', () => {
      const stockage = stockageMemoire({ [TELEPHONE]: '{"hauteurChampPx":44,"espacementLibellePx":8}' });
      expect(lirePreferencesFormulaire('a1', { telephone: true, stockage })).toEqual(prefs(40, 2));
      const ecrit = JSON.stringify(prefs(40, 2));
      expect(stockage.donnees.get(TELEPHONE)).toBe(ecrit);
      expect(stockage.donnees.get(`${TELEPHONE}-a1`)).toBe(ecrit);
      expect(JSON.parse(ecrit)).toEqual({
        hauteurChampPx: 40,
        espacementLibellePx: 2,
        personnaliseParUtilisateur: false,
        versionSchema: 2,
      });
    });

    it.each([
      ['flag false', JSON.stringify(prefs(44, 8, false)), prefs(40, 2)],
      [
        'flag as the text "true"',
        '{"hauteurChampPx":44,"espacementLibellePx":8,"personnaliseParUtilisateur":"true"}',
        prefs(40, 2),
      ],
      ['flag true', JSON.stringify(prefs(44, 8, true)), prefs(44, 8, true)],
      ['48/6 stays', '{"hauteurChampPx":48,"espacementLibellePx":6}', prefs(48, 6)],
      ['44/6 stays', '{"hauteurChampPx":44,"espacementLibellePx":6}', prefs(44, 6)],
    ])('%s', (_cas, texte, attendu) => {
      const stockage = stockageMemoire({ [TELEPHONE]: texte });
      expect(lirePreferencesFormulaire(undefined, { telephone: true, stockage })).toEqual(attendu);
      if (attendu.hauteurChampPx !== 40) expect(stockage.donnees.get(TELEPHONE)).toBe(texte);
    });

    it('never applies on the desktop', () => {
      const stockage = stockageMemoire({ [BUREAU]: '{"hauteurChampPx":44,"espacementLibellePx":8}' });
      expect(lirePreferencesFormulaire(undefined, { telephone: false, stockage })).toEqual(prefs(44, 8));
      expect(stockage.donnees.get(BUREAU)).toBe('{"hauteurChampPx":44,"espacementLibellePx":8}');
    });
  });

  it('gives the defaults when storage fails', () => {
    expect(lirePreferencesFormulaire('a1', { telephone: true, stockage: stockageEnPanne })).toEqual(prefs(40, 2));
    expect(lirePreferencesFormulaire('a1', { telephone: false, stockage: null })).toEqual(prefs(44, 8));
  });
});

describe('appliquerPreferencesFormulaire', () => {
  it('clamps, sets the style variables and stores under the device and account keys', () => {
    const stockage = stockageMemoire();
    const racine = racineMemoire();
    const appliquees = appliquerPreferencesFormulaire(prefs(60, 1), 'a1', true, { telephone: false, stockage, racine });
    expect(appliquees).toEqual(prefs(56, 2, true));
    expect(racine.proprietes.get('--vontar-field-height')).toBe('56px');
    expect(racine.proprietes.get('--vontar-label-gap')).toBe('2px');
    expect(JSON.parse(stockage.donnees.get(BUREAU) ?? '')).toEqual(prefs(56, 2, true));
    expect(JSON.parse(stockage.donnees.get(`${BUREAU}-a1`) ?? '')).toEqual(prefs(56, 2, true));
  });

  it('keeps the stored flag when none is given', () => {
    const stockage = stockageMemoire({ [`${TELEPHONE}-a1`]: JSON.stringify(prefs(50, 4, true)) });
    const env = { telephone: true, stockage, racine: racineMemoire() };
    expect(appliquerPreferencesFormulaire(prefs(44, 8), 'a1', undefined, env).personnaliseParUtilisateur).toBe(true);
    const neuf = stockageMemoire();
    const envNeuf = { telephone: true, stockage: neuf, racine: racineMemoire() };
    expect(appliquerPreferencesFormulaire(prefs(44, 8), undefined, undefined, envNeuf).personnaliseParUtilisateur).toBe(false);
  });

  it('brings a phone user who sets 44/8 from the settings card back to 40/2 at the next reading', () => {
    const stockage = stockageMemoire();
    const env = { telephone: true, stockage, racine: racineMemoire() };
    appliquerPreferencesFormulaire(prefs(44, 8), 'a1', undefined, env);
    expect(lirePreferencesFormulaire('a1', env)).toEqual(prefs(40, 2));
  });

  it('still sets the style variables when storage fails', () => {
    const racine = racineMemoire();
    expect(() =>
      appliquerPreferencesFormulaire(prefs(48, 6), 'a1', undefined, { telephone: false, stockage: stockageEnPanne, racine }),
    ).not.toThrow();
    expect(racine.proprietes.get('--vontar-field-height')).toBe('48px');
  });
});

describe('without a page (no window, no storage)', () => {
  it('reads the desktop defaults and applies without failing', () => {
    expect(lirePreferencesFormulaire('a1')).toEqual(prefs(44, 8));
    expect(appliquerPreferencesFormulaire(prefs(46, 5), 'a1')).toEqual(prefs(46, 5));
  });
});
