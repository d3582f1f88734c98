import { createCipheriv, createDecipheriv, pbkdf2Sync, randomBytes } from 'node:crypto';
import { describe, expect, it } from 'vitest';
import { chiffrerSauvegarde, MESSAGE_PHRASE_COURTE } from './chiffrerSauvegarde';
import { dechiffrerSauvegarde } from './dechiffrerSauvegarde';
import type { EnveloppeSauvegarde } from './EnveloppeSauvegarde';

// Few rounds keep the tests fast; the default count is checked once below.
const ROUNDS = 1000;
const CONTENU = {
  application: 'com.vontar.orvanel',
  exporte_le: '2026-12-13T10:00:00.000Z',
  structure: { nomOrganisme: 'Famille Mabiala & Ngoma' },
  invites_tables: [{ id: 'i1', nom_complet: 'Élodie Nkounkou', montant: 25000, est_formation: true }],
};

/** Node's own implementation, written from the file format alone. */
function dechiffrerAvecNode(enveloppe: EnveloppeSauvegarde, phrase: string): unknown {
  const cle = pbkdf2Sync(Buffer.from(phrase, 'utf8'), Buffer.from(enveloppe.sel), enveloppe.iterations, 32, 'sha256');
  const donnees = Buffer.from(enveloppe.donnees);
  const dechiffreur = createDecipheriv('aes-256-gcm', cle, Buffer.from(enveloppe.iv));
  dechiffreur.setAuthTag(donnees.subarray(donnees.length - 16));
  const clair = Buffer.concat([dechiffreur.update(donnees.subarray(0, donnees.length - 16)), dechiffreur.final()]);
  return JSON.parse(clair.toString('utf8'));
}

function chiffrerAvecNode(contenu: unknown, phrase: string, iterations: number): EnveloppeSauvegarde {
  const sel = randomBytes(16);
  const iv = randomBytes(12);
  const cle = pbkdf2Sync(Buffer.from(phrase, 'utf8'), sel, iterations, 32, 'sha256');
  const chiffreur = createCipheriv('aes-256-gcm', cle, iv);
  const chiffre = Buffer.concat([chiffreur.update(JSON.stringify(contenu), 'utf8'), chiffreur.final(), chiffreur.getAuthTag()]);
  return {
    version: 1,
    algorithme: 'AES-256-GCM',
    kdf: 'PBKDF2-SHA-256',
    iterations,
    sel: [...sel],
    iv: [...iv],
    donnees: [...chiffre],
  };
}

describe('backup encryption', () => {
  it('writes an envelope that an independent implementation decrypts to the content, and reads one it made', async () => {
    const phrase = '  mariage 2027 à Pointe-Noire ';
    const enveloppe = await chiffrerSauvegarde(CONTENU, phrase, ROUNDS);
    expect(enveloppe).toMatchObject({ version: 1, algorithme: 'AES-256-GCM', kdf: 'PBKDF2-SHA-256', iterations: ROUNDS });
    expect([enveloppe.sel.length, enveloppe.iv.length]).toEqual([16, 12]);
    expect(dechiffrerAvecNode(enveloppe, phrase)).toEqual(CONTENU);
    // The passphrase is used as typed: trimmed, it is another key.
    expect(() => dechiffrerAvecNode(enveloppe, phrase.trim())).toThrow();
    expect(await dechiffrerSauvegarde(chiffrerAvecNode(CONTENU, phrase, ROUNDS), phrase)).toEqual(CONTENU);
  });

  it('uses 600,000 rounds by default and draws a fresh salt and IV at every export', async () => {
    const [a, b] = await Promise.all([chiffrerSauvegarde(CONTENU, 'secret1'), chiffrerSauvegarde(CONTENU, 'secret1')]);
    expect(a.iterations).toBe(600000);
    expect(a.sel).not.toEqual(b.sel);
    expect(a.iv).not.toEqual(b.iv);
    expect(a.donnees).not.toEqual(b.donnees);
    expect(dechiffrerAvecNode(b, 'secret1')).toEqual(CONTENU);
  });

  it('refuses a passphrase of 5 characters and accepts 6', async () => {
    await expect(chiffrerSauvegarde(CONTENU, 'abcde', ROUNDS)).rejects.toThrow(MESSAGE_PHRASE_COURTE);
    await expect(chiffrerSauvegarde(CONTENU, 'abcdef', ROUNDS)).resolves.toBeDefined();
  });

  it('fails on a wrong passphrase and on every kind of damaged envelope', async () => {
    const bonne = await chiffrerSauvegarde(CONTENU, 'phrase-juste', ROUNDS);
    const altere = structuredClone(bonne);
    altere.donnees[3] = (altere.donnees[3]! + 1) % 256;
    const cas: [string, unknown, string][] = [
      ['wrong passphrase', bonne, 'phrase-fausse'],
      ['one altered byte', altere, 'phrase-juste'],
      ['truncated data', { ...bonne, donnees: bonne.donnees.slice(0, -1) }, 'phrase-juste'],
      ['no data', { ...bonne, donnees: [] }, 'phrase-juste'],
      ['a byte out of range', { ...bonne, iv: [...bonne.iv.slice(1), 256] }, 'phrase-juste'],
      ['no salt', { ...bonne, sel: undefined }, 'phrase-juste'],
      ['a forged round count', { ...bonne, iterations: 5e12 }, 'phrase-juste'],
      ['not an object', [1, 2, 3], 'phrase-juste'],
    ];
    for (const [nom, enveloppe, phrase] of cas) {
      await expect(dechiffrerSauvegarde(enveloppe, phrase), nom).rejects.toThrow();
    }
  });
});
