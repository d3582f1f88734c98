import { describe, expect, it } from 'vitest';
import { chiffrerSauvegarde, chiffrerSauvegardeOctets } from './chiffrerSauvegarde';
import { dechiffrerSauvegarde } from './dechiffrerSauvegarde';
import { lireFichierSauvegarde, octetsFichierSauvegarde, type EnveloppeOctets } from './fichierSauvegarde';

const enveloppe = (donnees: number[]): EnveloppeOctets => ({
  version: 1,
  algorithme: 'AES-256-GCM',
  kdf: 'PBKDF2-SHA-256',
  iterations: 600000,
  sel: Uint8Array.from([0, 9, 10, 99, 100, 255]),
  iv: Uint8Array.from([7]),
  donnees: Uint8Array.from(donnees),
});
const commeNombres = (e: EnveloppeOctets) => ({ ...e, sel: [...e.sel], iv: [...e.iv], donnees: [...e.donnees] });
const texte = (octets: Uint8Array) => new TextDecoder().decode(octets);

describe('the backup file', () => {
  it.each<[string, number[]]>([
    ['every byte value', Array.from({ length: 256 }, (_, i) => 255 - i)],
    ['one byte', [42]],
    ['an empty list', []],
  ])('is written byte for byte as the general JSON writer writes it: %s', (_cas, donnees) => {
    const e = enveloppe(donnees);
    expect(texte(octetsFichierSauvegarde(e))).toBe(JSON.stringify(commeNombres(e), null, 2));
  });

  it('reads back the envelope, its data as bytes, from its own file and from other JSON writers', () => {
    const e = enveloppe([0, 1, 255, 17, 200]);
    const attendu = { ...commeNombres(e), donnees: e.donnees };
    expect(lireFichierSauvegarde(texte(octetsFichierSauvegarde(e)))).toEqual(attendu);
    expect(lireFichierSauvegarde(JSON.stringify(commeNombres(e)))).toEqual(attendu);
    expect(lireFichierSauvegarde('{"donnees":[]}')).toEqual({ donnees: new Uint8Array(0) });
  });

  it.each<[string, string]>([
    ['a value above 255', '{"donnees":[1,256]}'],
    ['a leading zero', '{"donnees":[01]}'],
    ['a negative value', '{"donnees":[-1]}'],
    ['a fraction', '{"donnees":[1.5]}'],
    ['a text', '{"donnees":["1"]}'],
    ['two values without a comma', '{"donnees":[1 2]}'],
    ['a trailing comma', '{"donnees":[1,]}'],
    ['a look-alike before the real list', '{"kdf":"donnees","sel":[1],"donnees":[1,999]}'],
  ])('leaves what is not a plain byte list to the general reader: %s', (_cas, fichier) => {
    let attendu: unknown;
    try {
      attendu = JSON.parse(fichier);
    } catch {
      expect(() => lireFichierSauvegarde(fichier)).toThrow(SyntaxError);
      return;
    }
    expect(lireFichierSauvegarde(fichier)).toEqual(attendu);
  });

  it('round-trips an encrypted backup through the file text', async () => {
    const contenu = { application: 'vontar', structure: { nomOrganisme: 'Famille Awa' }, invites_tables: [{ id: 'a' }] };
    const chiffree = await chiffrerSauvegardeOctets(contenu, 'phrase-secrete', 1000);
    const fichier = texte(octetsFichierSauvegarde(chiffree));
    expect(await dechiffrerSauvegarde(lireFichierSauvegarde(fichier), 'phrase-secrete')).toEqual(contenu);
    // The number-list form stays what older callers get.
    expect((await chiffrerSauvegarde(contenu, 'phrase-secrete', 1000)).donnees.every(Number.isInteger)).toBe(true);
  });
});
