import { describe, expect, it } from 'vitest';
import { STRUCTURE_DEFAUT } from '../identity/Structure';
import type { DescriptionDocument } from '../model/DescriptionDocument';
import { alignementFeuille, type LigneFeuille } from './alignementFeuille';

const lignes = Array.from({ length: 17 }, (_, i) => [`Invité ${i + 1}`, `${i} FCFA`, '']);
const cellules = lignes.map(() => [{}, {}, {}]);
cellules[16] = [{ h: 'center', v: 'bottom', pad: 'confort' }, {}, { v: 'top' }];

const description: DescriptionDocument = {
  typeDocument: 'liste',
  titre: 'État — Invités',
  dateDocument: '01/06/2026',
  structure: { ...STRUCTURE_DEFAUT, niveaux: [] },
  entetes: ['Nom', 'Montant', 'Note'],
  lignes,
  ligneTotaux: ['TOTAL (17)', '136 FCFA', ''],
  alignements: ['left', 'right'],
  alignementsEntetes: [{ h: 'right' }, {}, { pad: 'compact' }],
  alignementsCellules: cellules,
  densiteTableau: 'compact',
  signable: true,
  orientation: 'portrait',
};

describe('alignementFeuille', () => {
  it.each<[string, LigneFeuille, number, string, string, string]>([
    ['the seventeenth record keeps its own triple', 16, 0, 'center', 'bottom', 'confort'],
    ['a member missing from a cell falls back', 16, 2, 'left', 'top', 'compact'],
    ['another row takes the column and the density', 0, 1, 'right', 'middle', 'compact'],
    ['a column without alignment is left', 3, 2, 'left', 'middle', 'compact'],
    ['a header cell uses its own entry', 'entete', 0, 'right', 'middle', 'compact'],
    ['a header cell falls back to the column', 'entete', 1, 'right', 'middle', 'compact'],
    ['a header cell with its own padding', 'entete', 2, 'left', 'middle', 'compact'],
    ['totals follow the column', 'totaux', 1, 'right', 'middle', 'compact'],
    ['totals without a column alignment: sums on the right', 'totaux', 2, 'right', 'middle', 'compact'],
  ])('%s', (_cas, ligne, colonne, h, v, pad) => {
    expect(alignementFeuille(description, ligne, colonne)).toMatchObject({ h, v, pad });
  });

  it('totals without any column alignment put the label left and the rest right', () => {
    const nue = { ...description, alignements: [] };
    expect([0, 1].map((c) => alignementFeuille(nue, 'totaux', c).h)).toEqual(['left', 'right']);
  });

  it('pads with the density, normal when the document has none', () => {
    expect(alignementFeuille(description, 16, 0).padding).toBe('14px 16px');
    expect(alignementFeuille({ ...description, densiteTableau: undefined, alignementsCellules: undefined }, 0, 0).padding).toBe(
      '10px 12px',
    );
  });
});
