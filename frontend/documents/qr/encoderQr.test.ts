import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, describe, expect, it } from 'vitest';
import { matriceQr } from './encoderQr';

const dossier = mkdtempSync(join(tmpdir(), 'qr-test-'));
afterAll(() => rmSync(dossier, { recursive: true, force: true }));

const ECHELLE = 4;
const ZONE_CALME = 4;
let compteur = 0;

/** The matrix as a binary PGM image with its quiet zone, 4 pixels per module. */
function ecrirePgm(modules: boolean[][]): string {
  const cote = (modules.length + 2 * ZONE_CALME) * ECHELLE;
  const pixels = Buffer.alloc(cote * cote, 255);
  modules.forEach((ligne, r) =>
    ligne.forEach((sombre, c) => {
      if (!sombre) return;
      for (let y = 0; y < ECHELLE; y++) {
        const debut = ((r + ZONE_CALME) * ECHELLE + y) * cote + (c + ZONE_CALME) * ECHELLE;
        pixels.fill(0, debut, debut + ECHELLE);
      }
    }),
  );
  const chemin = join(dossier, `code-${compteur++}.pgm`);
  writeFileSync(chemin, Buffer.concat([Buffer.from(`P5\n${cote} ${cote}\n255\n`), pixels]));
  return chemin;
}

/**
 * Decodes with zbarimg, an independent reader. -Sbinary keeps the payload byte for byte (no
 * charset guessing); exit status 0 means a code was found, so an empty payload still counts.
 * A missing zbarimg fails the test: the package list installs it.
 */
function decoder(modules: boolean[][]): string {
  const image = ecrirePgm(modules);
  try {
    return execFileSync('zbarimg', ['--nodbus', '--raw', '-q', '-Sbinary', '-Sqrcode.enable', image], {
      stdio: ['ignore', 'pipe', 'pipe'],
    }).toString('utf8');
  } catch (erreur) {
    if ((erreur as NodeJS.ErrnoException).code === 'ENOENT') {
      throw new Error('zbarimg est introuvable : installez le paquet Debian zbar-tools (scripts/debian-packages.txt).');
    }
    throw new Error(`zbarimg n'a lu aucun code dans ${image} : ${String(erreur)}`);
  }
}

const BASE = 'https://192.168.1.20:47820/rejoindre-equipe?code=';
/** A join link of exactly n bytes. */
const lien = (n: number) => BASE + '4827190365'.repeat(20).slice(0, n - BASE.length);

describe('matriceQr decoded by zbarimg', () => {
  it.each<[string, string, number]>([
    ['empty text', '', 1],
    ['short link', 'http://10.0.0.7/', 1],
    ['17 bytes, version 1 full', 'http://10.0.0.17/', 1],
    ['host address only', 'http://192.168.1.20:47820/', 2],
    ['32 bytes, version 2 full', 'http://192.168.100.200:47820/?x=', 2],
    ['join link of 50 bytes', lien(50), 3],
    ['join link of 53 bytes, version 3 full', lien(53), 3],
    ['join link of 54 bytes', lien(54), 4],
    ['invitation link as issued', 'http://192.168.1.20:47820/rejoindre-equipe?invite=482913', 4],
    ['join link of 78 bytes, version 4 full', lien(78), 4],
    ['join link of 79 bytes', lien(79), 5],
    ['join link of 106 bytes, version 5 full', lien(106), 5],
    ['join link of 107 bytes', lien(107), 6],
    ['join link of 134 bytes, version 6 full', lien(134), 6],
    ['join link of 135 bytes', lien(135), 7],
    ['join link of 150 bytes', lien(150), 7],
    ['join link of 154 bytes, version 7 full', lien(154), 7],
    ['join link of 155 bytes', lien(155), 8],
    ['join link of 192 bytes, version 8 full', lien(192), 8],
    ['accented French text', 'Fête de mariage à Brazzaville — invités : Zoé, Noël, Ça va ?', 4],
    ['accents filling version 1 (8 × é + a)', 'éééééééé' + 'a', 1],
    ['euro signs and emoji', 'Dot réglée : 250 000 € 💍🎉', 3],
  ])('%s → version %i, decodes to the same text', (_nom, texte, version) => {
    const matrice = matriceQr(texte);
    expect(matrice.version).toBe(version);
    expect(matrice.tronque).toBe(false);
    expect(decoder(matrice.modules)).toBe(texte);
  });

  it.each<[string, string, number]>([
    ['193 ASCII bytes', lien(192) + 'Z', 192],
    ['300-byte link', BASE + 'x'.repeat(300 - BASE.length), 192],
    ['an é straddling byte 192', 'a'.repeat(191) + 'éé', 191],
    ['a 4-byte emoji straddling byte 192', 'a'.repeat(190) + '😀', 190],
  ])('%s: version 8 carrying the first %i bytes, whole characters only', (_nom, texte, octets) => {
    const matrice = matriceQr(texte);
    expect(matrice).toMatchObject({ version: 8, tronque: true, octetsEncodes: octets });
    const lu = decoder(matrice.modules);
    expect(Buffer.byteLength(lu)).toBe(octets);
    expect(texte.startsWith(lu)).toBe(true);
  });
});
