import type {
  CanvasRect,
  Content,
  ContentColumns,
  ContentTable,
  ContentText,
  CustomTableLayout,
  TableCellProperties,
} from 'pdfmake/interfaces';
import { describe, expect, it } from 'vitest';
import { STRUCTURE_DEFAUT, type Structure } from '../identity/Structure';
import type { Densite, EntreeAlignement } from '../identity/alignementCellule';
import type { Orientation } from '../identity/lireOrientation';
import type { DescriptionDocument } from '../model/DescriptionDocument';
import { definitionPdf, margeCellule, type DefinitionPdf } from './definitionPdf';

const PNG =
  'data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR4nGNgYGD4DwABBAEAwS2OUAAAAABJRU5ErkJggg==';
const JPEG = 'data:image/jpeg;base64,/9j/4AAQSkZJRgABAQAAAQABAAD/2wBDAP//';

function description(modif: Partial<DescriptionDocument> = {}): DescriptionDocument {
  return {
    typeDocument: 'liste',
    titre: 'État — Prestataires',
    dateDocument: '13/12/2026',
    structure: STRUCTURE_DEFAUT,
    entetes: ['Nom', 'Montant'],
    lignes: [
      ['Traiteur', '100 FCFA'],
      ['Orchestre', '200 FCFA'],
      ['Salle', '300 FCFA'],
    ],
    alignements: ['left', 'right'],
    signable: true,
    orientation: 'portrait',
    ...modif,
  };
}

const contenu = (d: DefinitionPdf) => d.content as Content[];
const tableau = (d: DefinitionPdf) => contenu(d)[4] as ContentTable;
const cellules = (d: DefinitionPdf) => tableau(d).table.body as (ContentText & TableCellProperties)[][];
const disposition = (d: DefinitionPdf) => tableau(d).layout as CustomTableLayout;

/** Every text and image found under a node, in document order. */
function feuilles(noeud: unknown): string[] {
  if (typeof noeud === 'string') return [noeud];
  if (Array.isArray(noeud)) return noeud.flatMap(feuilles);
  if (typeof noeud !== 'object' || noeud === null) return [];
  const objet = noeud as Record<string, unknown>;
  if (typeof objet.image === 'string') return [objet.image];
  if ('text' in objet) return feuilles(objet.text);
  return feuilles(objet.stack ?? objet.columns ?? []);
}

const entetes = (n: number) => Array.from({ length: n }, (_, i) => `C${i + 1}`);

describe('definitionPdf', () => {
  it.each<[Orientation, number, number]>([
    ['portrait', 0, 9],
    ['portrait', 5, 9],
    ['portrait', 6, 8.2],
    ['landscape', 1, 8.5],
    ['landscape', 7, 8.5],
    ['landscape', 8, 8],
    ['landscape', 9, 8],
  ])('table font size in %s with %i headers is %d', (orientation, n, taille) => {
    const d = definitionPdf(description({ orientation, entetes: entetes(n), lignes: [], alignements: [] }));
    expect(tableau(d).fontSize).toBe(taille);
  });

  it.each<[string, string[] | undefined, string[]]>([
    ['one width per header', ['34%', '66%'], ['34%', '66%']],
    ['too few widths', ['100%'], ['*', '*']],
    ['too many widths', ['20%', '30%', '50%'], ['*', '*']],
    ['no widths', undefined, ['*', '*']],
  ])('column widths: %s', (_cas, largeursColonnes, attendues) => {
    expect(tableau(definitionPdf(description({ largeursColonnes }))).table.widths).toEqual(attendues);
  });

  it('a table without headers still has one column, and short rows are completed', () => {
    const d = definitionPdf(description({ entetes: [], lignes: [['a'], []], alignements: [] }));
    expect(cellules(d).map((rang) => rang.length)).toEqual([1, 1, 1]);
    const large = definitionPdf(description({ lignes: [['a', 'b', 'c']] }));
    expect(cellules(large).map((rang) => rang.length)).toEqual([3, 3]);
    expect(tableau(large).table.widths).toEqual(['*', '*', '*']);
  });

  it.each<[Orientation, number, number, string, 'portrait' | 'landscape', number]>([
    ['portrait', 399, 140, 'A4 Portrait', 'portrait', 9],
    ['landscape', 582, 204, 'A4 Paysage', 'landscape', 8.5],
  ])(
    'in %s: band split at 74 %% of the usable width, page, default style and footer',
    (orientation, bleu, or, libelle, page, police) => {
      const d = definitionPdf(description({ orientation }));
      const rects = (contenu(d)[0] as { canvas: CanvasRect[] }).canvas;
      expect(rects.map((r) => [r.x, r.w, r.color])).toEqual([
        [0, bleu, '#1D3F91'],
        [bleu, or, '#E8A808'],
      ]);
      expect(d.pageOrientation).toBe(page);
      expect(d.defaultStyle).toMatchObject({ fontSize: police, font: 'Roboto' });
      const pied = d.footer as (page: number, pages: number) => Content;
      expect(feuilles(pied(1, 3)).join('|')).toBe(`|${libelle} · Page 1 sur 3`);
      expect(feuilles(pied(3, 3)).join('|')).toBe(`|${libelle} · Page 3 sur 3`);
    },
  );

  it('title in capitals; header with name, levels, mentions, reference and date; logo only when shown', () => {
    const structure: Structure = {
      ...STRUCTURE_DEFAUT,
      nomOrganisme: 'Comité Loubaki',
      niveaux: ['Famille Loubaki', ' '],
      mentionsDroite: 'Congo\nDevise : FCFA (XAF)',
      logoDataUrl: PNG,
    };
    const sansLogo = definitionPdf(description({ structure, reference: 'PRE-7' }));
    expect(contenu(sansLogo)[3]).toMatchObject({ text: 'ÉTAT — PRESTATAIRES', style: 'titre', alignment: 'center' });
    const [gauche, centre, droite] = (contenu(sansLogo)[1] as ContentColumns).columns;
    expect(feuilles(gauche)).toEqual(['Comité Loubaki', 'Famille Loubaki']);
    expect(feuilles(centre)).toEqual(['']);
    expect(feuilles(droite)).toEqual(['Congo', 'Devise : FCFA (XAF)', 'Réf. : PRE-7', 'Date : 13/12/2026']);

    const avecLogo = definitionPdf(description({ structure: { ...structure, afficherLogo: true } }));
    expect((contenu(avecLogo)[1] as ContentColumns).columns[1]).toMatchObject({ image: PNG, fit: [96, 54], width: 108 });
  });

  it('header, body and totals cells: alignment, fill and boldness', () => {
    const d = definitionPdf(
      description({
        ligneTotaux: ['TOTAL (3)', '600 FCFA'],
        alignementsEntetes: [{ h: 'center' }, {}],
        alignementsCellules: [[{}, { h: 'left' }], [], [{ h: 'right' }, {}]],
      }),
    );
    const rangs = cellules(d);
    expect(rangs.map((rang) => rang.map((c) => c.alignment))).toEqual([
      ['center', 'right'],
      ['left', 'left'],
      ['left', 'right'],
      ['right', 'right'],
      ['left', 'right'],
    ]);
    expect(rangs.map((rang) => rang[0]?.fillColor)).toEqual(['#1D3F91', undefined, '#F8FAFC', undefined, '#E4E7EC']);
    expect(rangs[0]?.[0]).toMatchObject({ bold: true, color: '#FFFFFF' });
    expect(rangs[4]?.[1]).toMatchObject({ text: '600 FCFA', bold: true });
    expect(tableau(d).table).toMatchObject({ headerRows: 1, dontBreakRows: true });
  });

  it.each<[EntreeAlignement['v'], Densite, number[]]>([
    [undefined, 'normal', [0, 0, 0, 0]],
    ['middle', 'compact', [0, 0, 0, 0]],
    ['middle', 'confort', [0, 4, 0, 4]],
    ['top', 'compact', [0, 0, 0, 3]],
    ['top', 'normal', [0, 0, 0, 5]],
    ['bottom', 'confort', [0, 8, 0, 0]],
  ])('cell margin for v %s and pad %s', (v, pad, marge) => {
    expect(margeCellule(v, pad)).toEqual(marge);
  });

  it('a cell without its own pad takes the table density for its margin', () => {
    const d = definitionPdf(
      description({ densiteTableau: 'confort', alignementsCellules: [[{ v: 'top', pad: 'compact' }, {}]] }),
    );
    expect(cellules(d)[1]?.map((c) => c.margin)).toEqual([
      [0, 0, 0, 3],
      [0, 4, 0, 4],
    ]);
  });

  it.each<[Orientation, Densite | undefined, number, number]>([
    ['portrait', undefined, 4.5, 4.8],
    ['portrait', 'compact', 3.5, 3],
    ['portrait', 'confort', 7, 7.2],
    ['landscape', 'compact', 3.5, 3],
    ['landscape', 'normal', 5, 4.8],
  ])('cell padding in %s with density %s', (orientation, densiteTableau, horizontal, vertical) => {
    const l = disposition(definitionPdf(description({ orientation, densiteTableau })));
    const noeud = {} as never;
    expect([l.paddingLeft?.(0, noeud), l.paddingRight?.(0, noeud), l.paddingTop?.(0, noeud)]).toEqual([
      horizontal,
      horizontal,
      vertical,
    ]);
  });

  it('outer and header lines are thicker and darker than the inner ones', () => {
    const d = definitionPdf(description({ ligneTotaux: ['TOTAL (3)', '600 FCFA'] }));
    const l = disposition(d);
    const noeud = tableau(d) as never;
    // Five rows: lines 0 to 5; two columns: lines 0 to 2.
    expect([0, 1, 2, 3, 4, 5].map((i) => (l.hLineWidth as (i: number, n: never) => number)(i, noeud))).toEqual([
      0.9, 0.9, 0.65, 0.65, 0.65, 0.9,
    ]);
    expect([0, 1, 2, 3, 4, 5].map((i) => (l.hLineColor as unknown as (i: number, n: never) => string)(i, noeud))).toEqual([
      '#64748B',
      '#94A3B8',
      '#94A3B8',
      '#94A3B8',
      '#94A3B8',
      '#64748B',
    ]);
    expect([0, 1, 2].map((i) => (l.vLineWidth as (i: number, n: never) => number)(i, noeud))).toEqual([0.9, 0.65, 0.9]);
    expect([0, 1, 2].map((i) => (l.vLineColor as unknown as (i: number, n: never) => string)(i, noeud))).toEqual([
      '#64748B',
      '#94A3B8',
      '#64748B',
    ]);
  });

  const signe: Structure = {
    ...STRUCTURE_DEFAUT,
    villeSignature: '',
    signataireFonction: ' ',
    signataireTitre: 'Me',
    signataireNom: 'Aurore Mbemba',
    signatureDataUrl: PNG,
    cachetDataUrl: JPEG,
  };
  it.each<[string, Partial<Structure>, string[]]>([
    ['both images switched on', { apposerSignature: true, apposerCachet: true }, [PNG, JPEG, 'Signature importée']],
    ['the signature only', { apposerSignature: true }, [PNG, 'Signature importée']],
    ['the seal only', { apposerCachet: true }, [JPEG, 'Signature importée']],
    ['images present but switched off', {}, ['Signature et cachet']],
    [
      'switched on without images',
      { apposerSignature: true, apposerCachet: true, signatureDataUrl: undefined, cachetDataUrl: undefined },
      ['Signature et cachet'],
    ],
    [
      'a WebP signature the engine cannot embed',
      { apposerSignature: true, signatureDataUrl: 'data:image/webp;base64,UklGR' },
      ['Signature et cachet'],
    ],
  ])('signature block with %s', (_cas, modif, milieu) => {
    const d = definitionPdf(description({ structure: { ...signe, ...modif } }));
    const bloc = contenu(d)[5] as ContentColumns & { unbreakable?: boolean };
    expect(bloc).toMatchObject({ unbreakable: true, margin: [0, 22, 0, 0] });
    expect(bloc.columns[1]).toMatchObject({ width: 240, alignment: 'center' });
    expect(feuilles(bloc.columns[1]).filter((f) => f !== '')).toEqual([
      'Fait à ________, le 13/12/2026',
      'Le Responsable',
      ...milieu,
      'Me Aurore Mbemba',
    ]);
  });

  it('no signature block when the document is not signable, no signatory line when nobody is named', () => {
    expect(contenu(definitionPdf(description({ signable: false })))).toHaveLength(5);
    const anonyme = definitionPdf(description({ structure: STRUCTURE_DEFAUT }));
    expect(feuilles((contenu(anonyme)[5] as ContentColumns).columns[1]).filter((f) => f !== '')).toEqual([
      'Fait à Brazzaville, le 13/12/2026',
      'Le Responsable',
      'Signature et cachet',
    ]);
  });
});
