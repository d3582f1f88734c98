import { describe, expect, it } from 'vitest';
import { chargerMoteurPdf, fichiersPolices, tablePolices } from './chargerMoteurPdf';

const ROBOTO = { 'Roboto-Regular.ttf': 'AAE=', 'Roboto-Medium.ttf': 'AAE=' };

describe('fichiersPolices', () => {
  it.each<[string, unknown, object]>([
    ['the module itself', ROBOTO, ROBOTO],
    ['a namespace around a CommonJS export', { default: ROBOTO }, ROBOTO],
    ['its pdfMake.vfs member', { pdfMake: { vfs: ROBOTO } }, ROBOTO],
    ['its vfs member', { vfs: ROBOTO }, ROBOTO],
    ['a namespace around an object with vfs', { default: { vfs: ROBOTO } }, ROBOTO],
    ['an Inter-only file', { 'Inter-Regular.ttf': 'AAE=' }, { 'Inter-Regular.ttf': 'AAE=' }],
    ['a regular face that is not text', { 'Roboto-Regular.ttf': 42 }, {}],
    ['nothing usable', { vfs: { 'Autre.ttf': 'AAE=' } }, {}],
    ['no module', undefined, {}],
  ])('takes %s', (_cas, module, attendu) => {
    expect(fichiersPolices(module)).toEqual(attendu);
  });
});

describe('tablePolices', () => {
  it.each<[string, Record<string, string>, string, object]>([
    [
      'Roboto, a missing face falling back to the regular one',
      ROBOTO,
      'Roboto',
      {
        normal: 'Roboto-Regular.ttf',
        bold: 'Roboto-Medium.ttf',
        italics: 'Roboto-Regular.ttf',
        bolditalics: 'Roboto-Regular.ttf',
      },
    ],
    [
      'Inter preferred when present',
      { ...ROBOTO, 'Inter-Regular.ttf': 'AAE=', 'Inter-Italic.ttf': 'AAE=' },
      'Inter',
      { normal: 'Inter-Regular.ttf', bold: 'Inter-Regular.ttf', italics: 'Inter-Italic.ttf', bolditalics: 'Inter-Regular.ttf' },
    ],
  ])('%s', (_cas, vfs, famille, faces) => {
    expect(tablePolices(vfs)).toEqual({ famille, polices: { [famille]: faces } });
  });
});

describe('chargerMoteurPdf', { timeout: 60_000 }, () => {
  it('loads the engine once, with the four Roboto faces of the delivered font file', async () => {
    const [premier, second] = await Promise.all([chargerMoteurPdf(), chargerMoteurPdf()]);
    expect(second).toBe(premier);
    expect(await chargerMoteurPdf()).toBe(premier);
    expect(premier.famille).toBe('Roboto');
    expect(premier.bibliotheque.fonts).toEqual({
      Roboto: {
        normal: 'Roboto-Regular.ttf',
        bold: 'Roboto-Medium.ttf',
        italics: 'Roboto-Italic.ttf',
        bolditalics: 'Roboto-MediumItalic.ttf',
      },
    });
  });
});
