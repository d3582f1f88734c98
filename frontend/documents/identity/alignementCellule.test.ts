// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import {
  alignementCellule,
  alignementVide,
  assainirAlignement,
  CLE_ALIGNEMENT,
  compterPersonnalisations,
  definirCellule,
  definirColonne,
  definirDensite,
  ecrireAlignement,
  LIGNE_ENTETE,
  lireAlignement,
  reinitialiserAlignement,
  type AlignementModule,
} from './alignementCellule';

beforeEach(() => localStorage.clear());
afterEach(() => vi.restoreAllMocks());

describe('assainirAlignement', () => {
  it.each<[string, unknown, AlignementModule]>([
    ['not an object', 'compact', alignementVide()],
    ['null', null, alignementVide()],
    ['an array', [1], alignementVide()],
    ['an unknown density', { densiteGlobale: 'serre' }, alignementVide()],
    ['a known density', { densiteGlobale: 'confort' }, { ...alignementVide(), densiteGlobale: 'confort' }],
    [
      'h holding middle (a vertical value)',
      { colonnes: { montant: { h: 'middle' } }, cellules: { 'r1::montant': { h: 'middle', v: 'top' } } },
      { densiteGlobale: 'normal', colonnes: {}, cellules: { 'r1::montant': { v: 'top' } } },
    ],
    [
      'entries with unknown members and non-object entries',
      { colonnes: { a: { h: 'right', pad: 'large', couleur: 'rouge' }, b: 'right', c: null }, cellules: 'x' },
      { densiteGlobale: 'normal', colonnes: { a: { h: 'right' } }, cellules: {} },
    ],
    [
      'every allowed value',
      { densiteGlobale: 'compact', colonnes: { a: { h: 'center', v: 'bottom', pad: 'confort' } }, cellules: {} },
      { densiteGlobale: 'compact', colonnes: { a: { h: 'center', v: 'bottom', pad: 'confort' } }, cellules: {} },
    ],
  ])('with %s', (_cas, brut, attendu) => {
    expect(assainirAlignement(brut)).toEqual(attendu);
  });

  it('keeps a key named __proto__ as a plain key', () => {
    const propre = assainirAlignement(JSON.parse('{"colonnes":{"__proto__":{"h":"right"}}}'));
    expect(Object.getPrototypeOf(propre.colonnes)).toBe(Object.prototype);
    expect(Object.keys(propre.colonnes)).toEqual(['__proto__']);
  });
});

describe('lireAlignement and ecrireAlignement', () => {
  it.each<[string, string]>([
    ['unreadable JSON', '{"module1":'],
    ['a stored array', '[{"densiteGlobale":"compact"}]'],
    ['another module only', '{"module2":{"densiteGlobale":"compact"}}'],
  ])('reads the empty value with %s', (_cas, texte) => {
    localStorage.setItem(CLE_ALIGNEMENT, texte);
    expect(lireAlignement('module1')).toEqual(alignementVide());
  });

  it('sanitises what it reads', () => {
    localStorage.setItem(CLE_ALIGNEMENT, JSON.stringify({ module1: { densiteGlobale: 'x', colonnes: { a: { h: 'middle' } } } }));
    expect(lireAlignement('module1')).toEqual(alignementVide());
  });

  it('writes one module and keeps the others', () => {
    ecrireAlignement('module2', { densiteGlobale: 'compact', colonnes: {}, cellules: {} });
    const ecrite = ecrireAlignement('module1', { densiteGlobale: 'confort', colonnes: { a: { h: 'right', v: 'haut' } } });
    expect(ecrite).toEqual({ densiteGlobale: 'confort', colonnes: { a: { h: 'right' } }, cellules: {} });
    expect(lireAlignement('module1')).toEqual(ecrite);
    expect(lireAlignement('module2').densiteGlobale).toBe('compact');
  });

  it('reset writes the empty value', () => {
    ecrireAlignement('module1', { densiteGlobale: 'compact', colonnes: { a: { h: 'right' } }, cellules: {} });
    reinitialiserAlignement('module1');
    expect(lireAlignement('module1')).toEqual(alignementVide());
  });

  it('ignores storage failures and still returns the sanitised value', () => {
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new DOMException('plein', 'QuotaExceededError');
    });
    expect(ecrireAlignement('module1', { densiteGlobale: 'compact' })).toEqual({
      ...alignementVide(),
      densiteGlobale: 'compact',
    });
  });
});

describe('editing a module value', () => {
  const base: AlignementModule = {
    densiteGlobale: 'compact',
    colonnes: { montant: { h: 'right' } },
    cellules: { 'r1::montant': { h: 'center' } },
  };

  it('merges a cell entry member by member', () => {
    const v = definirCellule(base, 'r1', 'montant', { v: 'top' });
    expect(v.cellules['r1::montant']).toEqual({ h: 'center', v: 'top' });
    expect(definirCellule(base, LIGNE_ENTETE, 'nom', { pad: 'confort' }).cellules).toHaveProperty(['__header__::nom'], {
      pad: 'confort',
    });
  });

  it('removing the last customised cell leaves columns and density untouched', () => {
    const v = definirCellule(base, 'r1', 'montant', { h: null });
    expect(v).toEqual({ densiteGlobale: 'compact', colonnes: { montant: { h: 'right' } }, cellules: {} });
  });

  it('an invalid member in a change is dropped, not stored', () => {
    const v = definirColonne(base, 'montant', { h: 'middle' as never });
    expect(v.colonnes).toEqual({});
  });

  it('a cell falls back to its column, then to nothing', () => {
    expect(alignementCellule(base, 'r1', 'montant')).toEqual({ h: 'center' });
    expect(alignementCellule(base, 'r2', 'montant')).toEqual({ h: 'right' });
    expect(alignementCellule(base, 'r2', 'nom')).toEqual({});
  });

  it.each<[string, AlignementModule, number]>([
    ['empty', alignementVide(), 0],
    ['density only', definirDensite(alignementVide(), 'confort'), 1],
    ['one cell, one column, compact', base, 3],
    ['density back to normal', definirDensite(base, 'normal'), 2],
  ])('counts the customisations: %s', (_cas, valeur, nombre) => {
    expect(compterPersonnalisations(valeur)).toBe(nombre);
  });
});
