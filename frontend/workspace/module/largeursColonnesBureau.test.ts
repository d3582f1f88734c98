import { describe, expect, it } from 'vitest';
import { CATALOGUE } from '../../model/catalogue/catalogue';
import { LARGEUR_EXTENSIBLE_MIN, LARGEUR_SELECTION, largeurActions, largeursColonnesBureau } from './largeursColonnesBureau';

/** The list card's width in a 1280-pixel window with the menu open. */
const CARTE_1280 = 980;

describe('desktop column widths', () => {
  it.each(CATALOGUE.map((definition) => [definition.id, definition] as const))(
    '%s: exactly one column stretches and every other has a width',
    (_id, definition) => {
      const largeurs = largeursColonnesBureau(definition, definition.colonnes.slice(0, 6));
      expect(largeurs.filter((largeur) => largeur === null)).toHaveLength(1);
      expect(largeurs.every((largeur) => largeur === null || largeur >= 90)).toBe(true);
    },
  );

  it.each(CATALOGUE.map((definition) => [definition.id, definition] as const))(
    '%s: the table fits the card of a 1280-pixel screen with the menu open, so the row buttons show without scrolling sideways',
    (_id, definition) => {
      const largeurs = largeursColonnesBureau(definition, definition.colonnes.slice(0, 6));
      const minimum = largeurs.reduce<number>((somme, largeur) => somme + (largeur ?? LARGEUR_EXTENSIBLE_MIN), 0);
      expect(LARGEUR_SELECTION + largeurActions(true) + minimum).toBeLessThanOrEqual(CARTE_1280);
    },
  );

  it('gives the ceremonies their title column to stretch and fixed widths to code, type, date and money', () => {
    const ceremonies = CATALOGUE.find((definition) => definition.id === 'module1')!;
    expect(largeursColonnesBureau(ceremonies, ceremonies.colonnes.slice(0, 6))).toEqual([120, null, 140, 110, 133, 133]);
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
