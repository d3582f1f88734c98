import { describe, expect, it } from 'vitest';
import { CATALOGUE } from '../../model/catalogue/catalogue';
import { largeursColonnesBureau } from './largeursColonnesBureau';

describe('desktop column widths', () => {
  it.each(CATALOGUE.map((definition) => [definition.id, definition] as const))(
    '%s: exactly one column stretches and every other has a width',
    (_id, definition) => {
      const largeurs = largeursColonnesBureau(definition, definition.colonnes.slice(0, 6));
      expect(largeurs.filter((largeur) => largeur === null)).toHaveLength(1);
      expect(largeurs.every((largeur) => largeur === null || largeur >= 90)).toBe(true);
    },
  );

  it('gives the ceremonies their title column to stretch and fixed widths to code, type, date and money', () => {
    const ceremonies = CATALOGUE.find((definition) => definition.id === 'module1')!;
    expect(largeursColonnesBureau(ceremonies, ceremonies.colonnes.slice(0, 6))).toEqual([130, null, 150, 110, 133, 133]);
  });

  it('widens the number columns by the extra side margins of a roomier density', () => {
    const ceremonies = CATALOGUE.find((definition) => definition.id === 'module1')!;
    const colonnes = ceremonies.colonnes.slice(0, 6);
    const compact = largeursColonnesBureau(ceremonies, colonnes, 'compact');
    const confort = largeursColonnesBureau(ceremonies, colonnes, 'confort');
    // 9 px and 16 px side margins: 14 px more for each amount column, text columns unchanged.
    expect(confort.map((largeur, i) => (largeur === null ? null : largeur - compact[i]!))).toEqual([0, null, 0, 0, 14, 14]);
  });
});
