import { describe, expect, it } from 'vitest';
import { calculerZoom, hauteurFeuille, zoomArriere, zoomAvant, type MesuresZoom } from './calculerZoom';

const portrait = { largeurFeuille: 794, hauteurFeuille: 1123 };
const paysage = { largeurFeuille: 1123, hauteurFeuille: 794 };

describe('calculerZoom', () => {
  it.each<[string, MesuresZoom, number]>([
    [
      'width mode fits the stage minus its margin',
      { mode: 'width', zoom: 1, largeurScene: 417, hauteurScene: 600, ...portrait },
      0.5,
    ],
    ['width mode never enlarges', { mode: 'width', zoom: 0.5, largeurScene: 3000, hauteurScene: 600, ...portrait }, 1],
    ['width mode rounds to 4 decimals', { mode: 'width', zoom: 1, largeurScene: 620, hauteurScene: 600, ...paysage }, 0.5343],
    [
      'a stage under 260 px still fits on 240 px',
      { mode: 'width', zoom: 1, largeurScene: 100, hauteurScene: 100, ...portrait },
      0.3023,
    ],
    [
      'page mode takes the tighter of width and height',
      { mode: 'page', zoom: 1, largeurScene: 1000, hauteurScene: 582, ...portrait },
      0.5004,
    ],
    ['page mode never enlarges', { mode: 'page', zoom: 0.3, largeurScene: 4000, hauteurScene: 4000, ...paysage }, 1],
    [
      'page mode floors at 20 %',
      { mode: 'page', zoom: 1, largeurScene: 0, hauteurScene: 0, largeurFeuille: 794, hauteurFeuille: 5000 },
      0.2,
    ],
    [
      'manual mode keeps the zoom whatever the stage',
      { mode: 'manual', zoom: 1.48, largeurScene: 300, hauteurScene: 300, ...portrait },
      1.48,
    ],
    [
      'a fit within 0.004 of the zoom is not adopted',
      { mode: 'width', zoom: 0.503, largeurScene: 417, hauteurScene: 600, ...portrait },
      0.503,
    ],
    [
      'a fit just beyond 0.004 is adopted',
      { mode: 'width', zoom: 0.495, largeurScene: 417, hauteurScene: 600, ...portrait },
      0.5,
    ],
  ])('%s', (_cas, mesures, zoom) => {
    expect(calculerZoom(mesures).zoom).toBe(zoom);
  });

  it('sizes the frame to the scaled sheet, rounded up', () => {
    expect(calculerZoom({ mode: 'manual', zoom: 0.333, largeurScene: 0, hauteurScene: 0, ...portrait })).toEqual({
      zoom: 0.333,
      largeurCadre: 265,
      hauteurCadre: 374,
    });
  });
});

describe('hauteurFeuille', () => {
  it.each([
    ['nominal height when the content fits', 0, undefined, 1123],
    ['content taller than the sheet grows it', 1400, undefined, 1400],
    ['a native page keeps its image ratio', 2000, { widthPx: 1200, heightPx: 1697 }, 1123],
    ['a native landscape image on a portrait sheet', 0, { widthPx: 1400, heightPx: 990 }, 561],
  ])('%s', (_cas, contenu, image, attendu) => {
    expect(hauteurFeuille(794, 1123, contenu, image)).toBe(attendu);
  });
});

describe('zoom steps', () => {
  it.each([
    [1, 0.88, 1.12],
    [0.3023, 0.2, 0.422],
    [0.25, 0.2, 0.37],
    [1.95, 1.83, 2],
    [0.2, 0.2, 0.32],
  ])('from %f: − gives %f, + gives %f', (depart, moins, plus) => {
    expect(zoomArriere(depart)).toBe(moins);
    expect(zoomAvant(depart)).toBe(plus);
  });

  it('twenty presses either way stop at 20 % and 200 %', () => {
    let bas = 1;
    let haut = 1;
    for (let i = 0; i < 20; i++) {
      bas = zoomArriere(bas);
      haut = zoomAvant(haut);
    }
    expect([bas, haut]).toEqual([0.2, 2]);
  });
});
