import { describe, expect, it } from 'vitest';
import { attributsBoiteChamp, type PlaceBoite } from './attributsBoiteChamp';

const COMPACT: PlaceBoite = { pourcentage: 14, profil: 'compact', ligneIndex: 1, colonneTelephone: 'half' };
const MODERE: PlaceBoite = { pourcentage: 22, profil: 'modere', ligneIndex: 0, colonneTelephone: 'full' };

describe('attributsBoiteChamp', () => {
  it.each([
    [
      'a short compact field',
      'quantite',
      COMPACT,
      { court: true },
      'vontar-field court vontar-field-compact',
      14,
      'compact',
      1,
      'half',
    ],
    [
      'a long field',
      'nom_invite',
      { ...MODERE, profil: 'etendu', pourcentage: 34 },
      { court: false },
      'vontar-field',
      34,
      'etendu',
      0,
      'full',
    ],
    [
      'a compact field that is not short',
      'age',
      { ...COMPACT, colonneTelephone: undefined },
      { court: false },
      'vontar-field vontar-field-compact',
      14,
      'compact',
      1,
      'full',
    ],
    [
      'a date laid out by the form',
      'date_rsvp',
      { ...MODERE, pourcentage: 28, ligneIndex: 1 },
      { court: false, date: true },
      'vontar-field court vontar-date',
      28,
      'modere',
      1,
      'full',
    ],
    [
      'a date given no layout',
      'date_mvt',
      undefined,
      { court: true, date: true },
      'vontar-field court vontar-date',
      25,
      'modere',
      0,
      'full',
    ],
    ['a field given no layout', 'libre', undefined, { court: false }, 'vontar-field', undefined, undefined, undefined, 'full'],
  ] as const)('%s', (_cas, cle, place, options, classes, ratio, profil, ligne, colonne) => {
    const attributs = attributsBoiteChamp(cle, place, options);
    expect(attributs).toEqual({
      className: classes,
      'data-champ': cle,
      'data-ratio-pct': ratio,
      'data-profil-largeur': profil,
      'data-ligne-form': ligne,
      'data-mob-col': colonne,
      style: ratio === undefined ? undefined : { '--vontar-ratio': ratio },
    });
  });
});
