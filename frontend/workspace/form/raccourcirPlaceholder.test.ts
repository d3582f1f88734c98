import { describe, expect, it } from 'vitest';
import { largeurEmEstimee } from '../display/largeurEmEstimee';
import { raccourcirPlaceholder } from './raccourcirPlaceholder';

describe('raccourcirPlaceholder', () => {
  it.each([
    ['a text that fits stays whole', 'Saisir code étape', 20, 'Saisir code étape'],
    ['a width exactly the estimate is enough', 'Saisir code étape', largeurEmEstimee('Saisir code étape'), 'Saisir code étape'],
    ['whole words are kept, the cut marked', 'Saisir code étape', 8, 'Saisir code…'],
    ['a dangling slash goes with the cut word', 'Saisir lieu / paroisse /', 9, 'Saisir lieu…'],
    ['a dangling small word goes too', 'Précisions ou notes (facultatif)', 9, 'Précisions…'],
    ['a grouped number is one word', 'Jusqu’à 25 000 places', 8, 'Jusqu’à 25 000…'],
    ['nothing when the first word does not fit', 'Saisir code étape', 2, ''],
    ['an example drops its "Ex." first', 'Ex. +242 06 612 34 56', 10, '+242 06 612 34 56'],
    ['an example is never cut', 'Ex. +242 06 612 34 56', 6, ''],
    ['a short example that fits stays whole', 'Ex. 25 000', 6, 'Ex. 25 000'],
  ])('%s', (_cas, texte, largeurEm, attendu) => {
    expect(raccourcirPlaceholder(texte, largeurEm)).toBe(attendu);
  });

  it('measures with the width it is given', () => {
    // Every character 0.6 em wide, digits included (the estimate counts "1" narrow).
    const chasseFixe = (texte: string) => texte.length * 0.6;
    expect(raccourcirPlaceholder('Ex. +242 06 612 34 56', 11, chasseFixe)).toBe('+242 06 612 34 56');
    expect(raccourcirPlaceholder('Ex. +242 06 612 34 56', 10, chasseFixe)).toBe('');
    expect(raccourcirPlaceholder('Saisir code étape', 7, chasseFixe)).toBe('Saisir…');
  });

  it('never returns a text wider than the room given', () => {
    for (const largeur of [1, 3, 5, 7, 9, 11, 13]) {
      for (const texte of ['Saisir nom invité / couple', 'Saisir libellé / contributeur', 'Ex. +242 06 612 34 56']) {
        expect(largeurEmEstimee(raccourcirPlaceholder(texte, largeur))).toBeLessThanOrEqual(largeur);
      }
    }
  });
});
