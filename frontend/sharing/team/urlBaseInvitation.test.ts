import { describe, expect, it } from 'vitest';
import { statutParDefaut } from '../../host/StatutServeur';
import { urlBaseInvitation } from './urlBaseInvitation';

const ORIGINE = 'http://127.0.0.1:47819';

describe('base URL of a new invitation', () => {
  it.each([
    ['server stopped', { actif: false, url_base: 'http://192.168.1.20:47820' }, ORIGINE],
    ['server running', { actif: true, url_base: 'http://192.168.1.20:47820' }, 'http://192.168.1.20:47820'],
    ['server running without an address', { actif: true, url_base: '' }, ORIGINE],
  ])('%s', (_cas, champs, attendu) => {
    expect(urlBaseInvitation({ ...statutParDefaut(), ...champs }, ORIGINE)).toBe(attendu);
  });
});
