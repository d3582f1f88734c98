import { describe, expect, it } from 'vitest';
import { texteValeur } from './texteValeur';

const cyclique: Record<string, unknown> = {};
cyclique['moi'] = cyclique;

describe('texteValeur', () => {
  it.each([
    ['a text', 'Salle Prestige', 'Salle Prestige'],
    ['a number', 2800000, '2800000'],
    ['a boolean', true, 'true'],
    ['null', null, ''],
    ['undefined', undefined, ''],
    ['an object whose toString is not a function', { toString: 0 }, '{"toString":0}'],
    [
      'an object whose valueOf and toString throw',
      {
        toString: () => {
          throw new Error('x');
        },
        valueOf: 0,
      },
      '{"valueOf":0}',
    ],
    ['a list', ['a', 1], '["a",1]'],
    ['an object that cannot be written as JSON', cyclique, ''],
    ['a function', () => 1, ''],
    ['a symbol', Symbol('s'), ''],
  ])('%s', (_cas, valeur, attendu) => {
    expect(texteValeur(valeur)).toBe(attendu);
  });
});
