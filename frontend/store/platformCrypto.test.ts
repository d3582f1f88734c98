import { createHash } from 'node:crypto';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { sha256Hex } from './sha256Hex';
import { nouvelUuid } from './nouvelUuid';

const UUID_V4 = /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/;

// A page served over plain http to a collaborator's phone has getRandomValues but neither
// crypto.subtle nor crypto.randomUUID.
const contexteNonSecurise = () =>
  vi.stubGlobal('crypto', { getRandomValues: globalThis.crypto.getRandomValues.bind(globalThis.crypto) });

afterEach(() => vi.unstubAllGlobals());

describe.each([
  ['secure context', () => undefined],
  ['insecure context', contexteNonSecurise],
])('in a %s', (_cas, preparer) => {
  it('digests UTF-8 text as 64 lower-case hex digits', async () => {
    preparer();
    for (const texte of ['', 'abc', 'Cérémonie | dot — 2 800 000 FCFA']) {
      expect(await sha256Hex(texte)).toBe(createHash('sha256').update(texte, 'utf8').digest('hex'));
    }
  });

  it('makes distinct version-4 UUIDs', () => {
    preparer();
    const uuids = new Set(Array.from({ length: 200 }, nouvelUuid));
    expect(uuids.size).toBe(200);
    for (const uuid of uuids) expect(uuid).toMatch(UUID_V4);
  });
});
