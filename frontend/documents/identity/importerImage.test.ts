// @vitest-environment jsdom
import { describe, expect, it } from 'vitest';
import {
  formatSelonOctets,
  importerImage,
  MESSAGE_LECTURE_IMPOSSIBLE,
  MESSAGE_PAS_UNE_IMAGE,
  normaliserDataUrlImage,
  refusAvantLecture,
  TAILLE_MAX_IMAGE,
} from './importerImage';

const PNG = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 0x0d];
const JPEG = [0xff, 0xd8, 0xff, 0xe0, 0, 0x10];
const WEBP = [0x52, 0x49, 0x46, 0x46, 0x24, 0, 0, 0, 0x57, 0x45, 0x42, 0x50, 0x56, 0x50];
const PDF = [0x25, 0x50, 0x44, 0x46, 0x2d, 0x31, 0x2e, 0x37];
const SVG = [...new TextEncoder().encode('<svg xmlns="http://www.w3.org/2000/svg"><script/></svg>')];

const fichier = (octets: number[], nom: string, type: string) => new File([new Uint8Array(octets)], nom, { type });

describe('formatSelonOctets', () => {
  it.each<[string, number[], string | null]>([
    ['PNG', PNG, 'image/png'],
    ['JPEG', JPEG, 'image/jpeg'],
    ['WebP', WEBP, 'image/webp'],
    ['RIFF that is not WebP (WAV)', [0x52, 0x49, 0x46, 0x46, 0, 0, 0, 0, 0x57, 0x41, 0x56, 0x45], null],
    ['PDF', PDF, null],
    ['SVG', SVG, null],
    ['too short', [0x89, 0x50], null],
  ])('%s', (_cas, octets, attendu) => {
    expect(formatSelonOctets(new Uint8Array(octets))).toBe(attendu);
  });
});

describe('refusAvantLecture', () => {
  it.each<[string, { type: string; size: number }, string | null]>([
    ['a small PNG', { type: 'image/png', size: 20_000 }, null],
    ['exactly the limit', { type: 'image/jpeg', size: TAILLE_MAX_IMAGE }, null],
    ['an unknown type (content decides)', { type: '', size: 500 }, null],
    ['a PDF', { type: 'application/pdf', size: 500 }, MESSAGE_PAS_UNE_IMAGE],
    ['an SVG', { type: 'image/svg+xml', size: 500 }, MESSAGE_PAS_UNE_IMAGE],
    ['an empty file', { type: 'image/png', size: 0 }, MESSAGE_LECTURE_IMPOSSIBLE],
  ])('%s', (_cas, f, attendu) => {
    expect(refusAvantLecture(f)).toBe(attendu);
  });

  it('names the size of a file over the limit', () => {
    expect(refusAvantLecture({ type: 'image/jpeg', size: 2.5 * 1024 * 1024 })).toBe(
      'Image trop volumineuse (2,5 Mo). Choisissez une image de 1 Mo au plus, par exemple réduite ou recadrée.',
    );
  });
});

describe('normaliserDataUrlImage', () => {
  it.each<[string, string, string | null]>([
    [
      'PNG announced as octet-stream',
      'data:application/octet-stream;base64,iVBORw0KGgoAAAAN',
      'data:image/png;base64,iVBORw0KGgoAAAAN',
    ],
    ['PNG announced as JPEG', 'data:image/jpeg;base64,iVBORw0KGgoAAAAN', 'data:image/png;base64,iVBORw0KGgoAAAAN'],
    ['not base64', 'data:image/png,<svg>', null],
    ['broken base64', 'data:image/png;base64,@@@@', null],
    ['a web address', 'https://exemple.org/a.png', null],
  ])('%s', (_cas, entree, attendu) => {
    expect(normaliserDataUrlImage(entree)).toBe(attendu);
  });
});

describe('importerImage', () => {
  it.each<[string, number[], string, string]>([
    ['PNG', PNG, 'logo.png', 'image/png'],
    ['JPEG renamed .png', JPEG, 'signature.png', 'image/png'],
    ['WebP without type', WEBP, 'cachet', ''],
  ])('reads a %s whole as a data URL of its real format', async (_cas, octets, nom, type) => {
    const resultat = await importerImage(fichier(octets, nom, type));
    expect(resultat.ok).toBe(true);
    if (!resultat.ok) return;
    const attendu = `;base64,${Buffer.from(octets).toString('base64')}`;
    expect(resultat.dataUrl).toBe(`data:${formatSelonOctets(new Uint8Array(octets))}${attendu}`);
  });

  it.each<[string, number[], string, string]>([
    ['a PDF renamed .png', PDF, 'logo.png', 'image/png'],
    ['an SVG without type', SVG, 'logo', ''],
  ])('refuses %s as not an image', async (_cas, octets, nom, type) => {
    expect(await importerImage(fichier(octets, nom, type))).toEqual({ ok: false, message: MESSAGE_PAS_UNE_IMAGE });
  });

  it('refuses a file over the limit without reading it', async () => {
    const gros = fichier([...PNG, ...new Array<number>(TAILLE_MAX_IMAGE).fill(0)], 'logo.png', 'image/png');
    const resultat = await importerImage(gros);
    expect(resultat.ok).toBe(false);
    expect(resultat.ok ? '' : resultat.message).toMatch(/^Image trop volumineuse \(1,1 Mo\)/);
  });
});
