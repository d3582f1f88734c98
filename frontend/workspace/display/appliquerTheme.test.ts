import { describe, expect, it } from 'vitest';
import { racineMemoire } from '../../testing/racineMemoire';
import { stockageEnPanne, stockageMemoire } from '../../testing/stockageMemoire';
import { appliquerTheme, lireTheme } from './appliquerTheme';

describe('lireTheme', () => {
  it.each([
    ['nothing stored', {}, undefined, 'clair'],
    ['global sombre', { 'vontar-theme': 'sombre' }, undefined, 'sombre'],
    ['global clair', { 'vontar-theme': 'clair' }, undefined, 'clair'],
    ['global other value', { 'vontar-theme': 'bleu' }, undefined, 'clair'],
    ['global with other case', { 'vontar-theme': 'Sombre' }, undefined, 'clair'],
    ['account sombre over global clair', { 'vontar-theme': 'clair', 'vontar-theme-a1': 'sombre' }, 'a1', 'sombre'],
    ['account clair over global sombre', { 'vontar-theme': 'sombre', 'vontar-theme-a1': 'clair' }, 'a1', 'clair'],
    ['account bleu ignored for global', { 'vontar-theme': 'sombre', 'vontar-theme-a1': 'bleu' }, 'a1', 'sombre'],
    ['account missing', { 'vontar-theme': 'sombre' }, 'a1', 'sombre'],
    ['other account only', { 'vontar-theme-a2': 'sombre' }, 'a1', 'clair'],
  ] as const)('%s', (_cas, stocke, compte, attendu) => {
    expect(lireTheme(compte, { stockage: stockageMemoire(stocke) })).toBe(attendu);
  });

  it('gives clair when storage fails or is missing', () => {
    expect(lireTheme('a1', { stockage: stockageEnPanne })).toBe('clair');
    expect(lireTheme(undefined, { stockage: null })).toBe('clair');
  });
});

describe('appliquerTheme', () => {
  it('sets data-theme and stores globally and per account', () => {
    const stockage = stockageMemoire();
    const racine = racineMemoire();
    appliquerTheme('sombre', 'a1', { stockage, racine });
    expect(racine.attributs.get('data-theme')).toBe('sombre');
    expect(Object.fromEntries(stockage.donnees)).toEqual({ 'vontar-theme': 'sombre', 'vontar-theme-a1': 'sombre' });
    appliquerTheme('clair', undefined, { stockage, racine });
    expect(Object.fromEntries(stockage.donnees)).toEqual({ 'vontar-theme': 'clair', 'vontar-theme-a1': 'sombre' });
  });

  it('still changes the page when storage fails', () => {
    const racine = racineMemoire();
    expect(() => appliquerTheme('sombre', 'a1', { stockage: stockageEnPanne, racine })).not.toThrow();
    expect(racine.attributs.get('data-theme')).toBe('sombre');
  });
});
