import { describe, expect, it } from 'vitest';
import { estDispositionTelephone, mesurerFenetre, type FenetreDisposition } from './estDispositionTelephone';

function fenetre(largeur: number | undefined, hauteur: number | undefined, grossier = false): FenetreDisposition {
  return {
    innerWidth: largeur,
    innerHeight: hauteur,
    matchMedia: (requete) => ({ matches: grossier && requete === '(pointer: coarse)' }),
  };
}

describe('estDispositionTelephone', () => {
  it.each([
    ['narrow window, fine pointer', fenetre(639, 900), true],
    ['640 px, fine pointer', fenetre(640, 400), false],
    ['desktop', fenetre(1280, 800), false],
    ['phone in landscape, coarse pointer', fenetre(900, 420, true), true],
    ['coarse, 920 wide and 500 high', fenetre(920, 500, true), true],
    ['coarse, 921 wide', fenetre(921, 420, true), false],
    ['coarse, 501 high', fenetre(800, 501, true), false],
    ['tablet, coarse pointer', fenetre(800, 1280, true), false],
  ])('%s', (_cas, f, attendu) => {
    expect(estDispositionTelephone(f)).toBe(attendu);
  });

  it('reads the document element when the window gives no size', () => {
    const f: FenetreDisposition = { innerWidth: 0, document: { documentElement: { clientWidth: 360, clientHeight: 700 } } };
    expect(mesurerFenetre(f)).toEqual({ largeur: 360, hauteur: 700, pointeurGrossier: false });
    expect(estDispositionTelephone(f)).toBe(true);
  });

  it('falls back to 1024 by 800 without any size', () => {
    expect(mesurerFenetre({})).toEqual({ largeur: 1024, hauteur: 800, pointeurGrossier: false });
    expect(estDispositionTelephone({})).toBe(false);
    expect(estDispositionTelephone(undefined)).toBe(false);
  });

  it('treats a failing media query as a fine pointer', () => {
    const f: FenetreDisposition = {
      innerWidth: 800,
      innerHeight: 400,
      matchMedia: () => {
        throw new Error('indisponible');
      },
    };
    expect(estDispositionTelephone(f)).toBe(false);
  });
});
