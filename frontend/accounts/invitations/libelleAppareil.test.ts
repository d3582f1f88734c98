import { describe, expect, it } from 'vitest';
import { libelleAppareil } from './libelleAppareil';

describe('device label', () => {
  it.each([
    [
      'Mozilla/5.0 (Linux; Android 14; SM-A546B) AppleWebKit/537.36 Chrome/126 Mobile Safari/537.36',
      'Téléphone / Tablette Android',
    ],
    ['Mozilla/5.0 (iPhone; CPU iPhone OS 17_5 like Mac OS X) AppleWebKit/605.1.15 Mobile/15E148', 'iPhone / iPad'],
    ['Mozilla/5.0 (iPad; CPU OS 16_0 like Mac OS X)', 'iPhone / iPad'],
    ['MonAppli/2.0 (IOS 17)', 'iPhone / iPad'],
    ['Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 Chrome/126', 'Ordinateur Windows'],
    ['Mozilla/5.0 (Macintosh; Intel Mac OS X 14_5) AppleWebKit/605.1.15 Safari/605.1.15', 'Ordinateur Mac'],
    ['Mozilla/5.0 (X11; Linux x86_64) Gecko/20100101 Firefox/128.0', 'Navigateur collaborateur'],
    ['', 'Navigateur collaborateur'],
    ['ANDROID WINDOWS', 'Téléphone / Tablette Android'],
  ])('%s', (userAgent, libelle) => expect(libelleAppareil(userAgent)).toBe(libelle));
});
