import { describe, expect, it } from 'vitest';
import { clavierOuvert, estSaisieTexte } from './clavierOuvert';

const champ = (tagName: string, type = 'text') => ({ tagName, type });

describe('estSaisieTexte', () => {
  it.each([
    [champ('INPUT'), true],
    [champ('INPUT', 'tel'), true],
    [champ('TEXTAREA', 'textarea'), true],
    [champ('SELECT', 'select-one'), true],
    [champ('INPUT', 'checkbox'), false],
    [champ('INPUT', 'range'), false],
    [champ('INPUT', 'file'), false],
    [champ('BUTTON', 'submit'), false],
    [null, false],
  ])('%j → %s', (element, attendu) => {
    expect(estSaisieTexte(element)).toBe(attendu);
  });
});

describe('clavierOuvert', () => {
  it.each([
    [
      '640 px wide, even with a focused field',
      { largeurFenetre: 640, hauteurFenetre: 800, hauteurVisuelle: 300, elementActif: champ('INPUT') },
      false,
    ],
    ['narrow, nothing focused, full viewport', { largeurFenetre: 390, hauteurFenetre: 844, hauteurVisuelle: 844 }, false],
    ['narrow, viewport shrunk below 78 %', { largeurFenetre: 390, hauteurFenetre: 844, hauteurVisuelle: 600 }, true],
    ['narrow, viewport at 80 %', { largeurFenetre: 390, hauteurFenetre: 800, hauteurVisuelle: 640 }, false],
    ['narrow, a text field focused', { largeurFenetre: 390, hauteurFenetre: 844, elementActif: champ('INPUT') }, true],
    [
      'narrow, the event target is a text field',
      { largeurFenetre: 390, hauteurFenetre: 844, cible: champ('TEXTAREA', 'textarea') },
      true,
    ],
    ['narrow, a checkbox focused', { largeurFenetre: 390, hauteurFenetre: 844, elementActif: champ('INPUT', 'checkbox') }, false],
  ])('%s', (_cas, situation, attendu) => {
    expect(clavierOuvert(situation)).toBe(attendu);
  });
});
