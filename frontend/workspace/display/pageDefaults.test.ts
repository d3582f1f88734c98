// @vitest-environment jsdom
// The display preferences with their default environment: the page's localStorage, root element
// and window size (jsdom reports 1024 by 768 and a fine pointer, hence the desktop layout).
import { beforeEach, describe, expect, it } from 'vitest';
import { appliquerPreferencesFormulaire, lirePreferencesFormulaire } from './lirePreferencesFormulaire';
import { appliquerTheme, lireTheme } from './appliquerTheme';

beforeEach(() => localStorage.clear());

describe('default page environment', () => {
  it('applies and reads back the theme through the page', () => {
    appliquerTheme('sombre', 'a1');
    expect(document.documentElement.getAttribute('data-theme')).toBe('sombre');
    expect(localStorage.getItem('vontar-theme-a1')).toBe('sombre');
    expect(lireTheme('a1')).toBe('sombre');
  });

  it('applies and reads back the form preferences on the desktop key', () => {
    appliquerPreferencesFormulaire({ hauteurChampPx: 50, espacementLibellePx: 4 }, 'a1');
    const style = document.documentElement.style;
    expect(style.getPropertyValue('--vontar-field-height')).toBe('50px');
    expect(style.getPropertyValue('--vontar-label-gap')).toBe('4px');
    expect(localStorage.getItem('vontar-form-affichage-a1')).not.toBeNull();
    expect(lirePreferencesFormulaire('a1')).toMatchObject({ hauteurChampPx: 50, espacementLibellePx: 4 });
  });
});
