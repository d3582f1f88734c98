import { describe, expect, it } from 'vitest';
import { ajusterTitre, type ElementTitre } from './ajusterTitre';

/** A title whose text width follows its font size and letter spacing, as a browser would lay it out. */
function titre(largeurVisible: number, caracteres: number): ElementTitre {
  const style = { fontSize: '', letterSpacing: '' };
  return {
    style,
    clientWidth: largeurVisible,
    get scrollWidth() {
      const taille = parseFloat(style.fontSize) || 16;
      const espacement = parseFloat(style.letterSpacing) || 0;
      return Math.max(largeurVisible, caracteres * (taille * 0.55 + espacement * taille));
    },
  };
}

describe('ajusterTitre', () => {
  it('keeps the largest size when the title fits', () => {
    const element = titre(300, 18);
    ajusterTitre(element, 10, 16.5);
    expect(element.style).toEqual({ fontSize: '16.5px', letterSpacing: '' });
  });

  it('leaves a box narrower than 40 px at the largest size', () => {
    const element = titre(39, 18);
    ajusterTitre(element, 10, 16.5);
    expect(element.style.fontSize).toBe('16.5px');
  });

  it('shrinks the size before touching the letter spacing', () => {
    const element = titre(200, 26); // fits at about 13.9 px
    ajusterTitre(element, 10, 16.5);
    expect(parseFloat(element.style.fontSize)).toBeLessThan(16.5);
    expect(parseFloat(element.style.fontSize)).toBeGreaterThanOrEqual(11.2);
    expect(element.style.letterSpacing).toBe('');
    expect(element.scrollWidth - element.clientWidth).toBeLessThanOrEqual(0.5);
  });

  it('tightens the spacing at 11.2 px, then goes down to the smallest size and stops there', () => {
    const element = titre(120, 40); // does not fit even at 10 px with the tightest spacing
    ajusterTitre(element, 10, 16.5);
    // 14 steps to 11.2 px, 8 steps of spacing to -0.04 em, 4 steps to 10 px, then nothing left.
    expect(element.style).toEqual({ fontSize: '10px', letterSpacing: '-0.04em' });
  });
});
