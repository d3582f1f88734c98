/**
 * The declarative pdfmake definition of one A4 document: colour band, three-part header, double
 * rule, title, table (header row repeated on every page, rows never split) and, when the
 * document is signable, the signature block; "A4 Portrait · Page n sur N" at the foot of each
 * page. Pure: it only reads the description, so the preview and the tests can inspect it.
 * All values are in points.
 */
import type {
  Alignment,
  Column,
  Content,
  ContentTable,
  ContentText,
  Margins,
  TableCellProperties,
  TDocumentDefinitions,
} from 'pdfmake/interfaces';
import { PADDING_DENSITE, type Densite, type EntreeAlignement } from '../identity/alignementCellule';
import type { Orientation } from '../identity/lireOrientation';
import type { Structure } from '../identity/Structure';
import type { CarteDocument, DescriptionDocument } from '../model/DescriptionDocument';
import { GEOMETRIE_PAGE } from '../model/geometriePage';

export type DefinitionPdf = TDocumentDefinitions;

const BLEU = '#1D3F91';
const OR = '#E8A808';
const ENCRE = '#111318';

// The bottom page margin holds the footer.
const MARGE_BAS = 42;

export const LIBELLE_PAGE: Readonly<Record<Orientation, string>> = Object.freeze({
  portrait: 'A4 Portrait',
  landscape: 'A4 Paysage',
});

/**
 * Only PNG and JPEG can be embedded by the PDF engine; a WebP image (which the settings accept)
 * would make the whole document fail, so the PDF treats it as absent.
 */
export function imageIntegrable(valeur: string | undefined): valeur is string {
  return typeof valeur === 'string' && /^data:image\/(png|jpe?g);base64,/i.test(valeur);
}

export function taillePoliceTableau(nombreEntetes: number, orientation: Orientation): number {
  const colonnes = Math.max(1, nombreEntetes);
  if (orientation === 'landscape') return colonnes >= 8 ? 8 : 8.5;
  return colonnes >= 6 ? 8.2 : 9;
}

/** Vertical placement inside a cell, done with margins: [left, top, right, bottom]. */
export function margeCellule(v: EntreeAlignement['v'], pad: Densite): [number, number, number, number] {
  const pas = pad === 'confort' ? 4 : pad === 'compact' ? 1.5 : 2.5;
  if (v === 'top') return [0, 0, 0, 2 * pas];
  if (v === 'bottom') return [0, 2 * pas, 0, 0];
  return pad === 'confort' ? [0, pas, 0, pas] : [0, 0, 0, 0];
}

function lignesNonVides(lignes: readonly string[]): string[] {
  return lignes.map((ligne) => ligne.trim()).filter((ligne) => ligne !== '');
}

function bandeCouleur(largeur: number): Content {
  const bleu = Math.round(0.74 * largeur);
  return {
    canvas: [
      { type: 'rect', x: 0, y: 0, w: bleu, h: 5, color: BLEU },
      { type: 'rect', x: bleu, y: 0, w: largeur - bleu, h: 5, color: OR },
    ],
    margin: [0, 0, 0, 10],
  };
}

function entete(description: DescriptionDocument): Content {
  const { structure } = description;
  const droite = lignesNonVides(structure.mentionsDroite.split(/\r?\n/));
  if (description.reference) droite.push(`Réf. : ${description.reference}`);
  droite.push(`Date : ${description.dateDocument}`);
  const logo = structure.afficherLogo && imageIntegrable(structure.logoDataUrl) ? structure.logoDataUrl : undefined;
  return {
    columns: [
      {
        width: '*',
        stack: lignesNonVides([structure.nomOrganisme, ...structure.niveaux]),
        fontSize: 9.5,
        bold: true,
        color: BLEU,
      },
      logo ? { width: 108, image: logo, fit: [96, 54], alignment: 'center' } : { width: 108, text: '' },
      { width: '*', stack: droite, alignment: 'right', fontSize: 8.5, color: '#334155' },
    ],
    columnGap: 10,
    margin: [0, 0, 0, 10],
  };
}

function doubleFilet(largeur: number): Content {
  return {
    canvas: [
      { type: 'line', x1: 0, y1: 0, x2: largeur, y2: 0, lineWidth: 1.5, lineColor: BLEU },
      { type: 'line', x1: 0, y1: 3, x2: largeur, y2: 3, lineWidth: 0.8, lineColor: OR },
    ],
    margin: [0, 0, 0, 14],
  };
}

/** Short rows are completed with empty cells so that every row has the table's column count. */
function completer(ligne: readonly string[], colonnes: number): string[] {
  return Array.from({ length: colonnes }, (_, i) => ligne[i] ?? '');
}

function tableau(description: DescriptionDocument, orientation: Orientation): ContentTable {
  const { entetes, lignes, ligneTotaux, alignements } = description;
  const densite: Densite = description.densiteTableau ?? 'normal';
  const colonnes = lignes.reduce(
    (plus, ligne) => Math.max(plus, ligne.length),
    Math.max(1, entetes.length, ligneTotaux?.length ?? 0),
  );
  const alignementColonne = (c: number): Alignment => alignements[c] ?? 'left';

  const cellule = (texte: string, entree: EntreeAlignement | undefined, c: number): ContentText & TableCellProperties => ({
    text: texte,
    alignment: entree?.h ?? alignementColonne(c),
    margin: margeCellule(entree?.v, entree?.pad ?? densite) as Margins,
  });

  const rangEntete = completer(entetes, colonnes).map((texte, c) => ({
    ...cellule(texte, description.alignementsEntetes?.[c], c),
    bold: true,
    color: '#FFFFFF',
    fillColor: BLEU,
  }));
  const corps = lignes.map((ligne, r) =>
    completer(ligne, colonnes).map((texte, c) => {
      const base = cellule(texte, description.alignementsCellules?.[r]?.[c], c);
      // Every second row (the second, fourth, …) is tinted.
      return r % 2 === 1 ? { ...base, fillColor: '#F8FAFC' } : base;
    }),
  );
  const totaux = ligneTotaux
    ? [
        completer(ligneTotaux, colonnes).map((texte, c) => ({
          text: texte,
          alignment: alignementColonne(c),
          margin: margeCellule(undefined, densite) as Margins,
          bold: true,
          fillColor: '#E4E7EC',
        })),
      ]
    : [];

  const { pdfH, pdfV } = PADDING_DENSITE[densite];
  const paddingH = orientation === 'landscape' ? pdfH : Math.max(3.5, pdfH - 0.5);
  const largeurs = description.largeursColonnes;
  return {
    table: {
      headerRows: 1,
      dontBreakRows: true,
      widths:
        largeurs && largeurs.length === entetes.length && largeurs.length === colonnes
          ? [...largeurs]
          : Array(colonnes).fill('*'),
      body: [rangEntete, ...corps, ...totaux],
    },
    fontSize: taillePoliceTableau(entetes.length, orientation),
    layout: {
      hLineWidth: (i, node) => (i <= 1 || i === node.table.body.length ? 0.9 : 0.65),
      vLineWidth: (i) => (i === 0 || i === colonnes ? 0.9 : 0.65),
      hLineColor: (i, node) => (i === 0 || i === node.table.body.length ? '#64748B' : '#94A3B8'),
      vLineColor: (i) => (i === 0 || i === colonnes ? '#64748B' : '#94A3B8'),
      paddingLeft: () => paddingH,
      paddingRight: () => paddingH,
      paddingTop: () => pdfV,
      paddingBottom: () => pdfV,
    },
  };
}

/** Cards per row: three on a portrait page, four on a landscape one. */
export const CARTES_PAR_RANG: Readonly<Record<Orientation, number>> = { portrait: 3, landscape: 4 };
const ALERTE = '#B45309';

function carte(c: CarteDocument): Content {
  const couleur = c.alerte ? ALERTE : BLEU;
  return {
    table: {
      widths: ['*'],
      body: [
        [
          {
            columns: [
              { width: '*', text: c.titre, bold: true },
              { width: 'auto', text: c.resume, bold: c.alerte },
            ],
            columnGap: 4,
            color: '#FFFFFF',
            fillColor: couleur,
          },
        ],
        ...(c.lignes.length ? c.lignes : ['—']).map((ligne) => [{ text: ligne }]),
      ],
    },
    fontSize: 8,
    layout: {
      hLineWidth: (i, node) => (i === 0 || i === node.table.body.length ? (c.alerte ? 1.4 : 0.9) : 0.4),
      vLineWidth: () => (c.alerte ? 1.4 : 0.9),
      hLineColor: (i, node) => (i === 0 || i === node.table.body.length ? couleur : '#CBD5E1'),
      vLineColor: () => couleur,
      paddingLeft: () => 4,
      paddingRight: () => 4,
      paddingTop: () => 2.5,
      paddingBottom: () => 2.5,
    },
  };
}

/** The cards in rows; a row never splits across two pages. */
function cartes(liste: readonly CarteDocument[], orientation: Orientation): Content[] {
  const parRang = CARTES_PAR_RANG[orientation];
  const rangs: Content[] = [];
  for (let i = 0; i < liste.length; i += parRang) {
    const rang = liste.slice(i, i + parRang);
    rangs.push({
      columns: Array.from({ length: parRang }, (_, j) => {
        const c = rang[j];
        return c ? { width: '*', stack: [carte(c)] } : { width: '*', text: '' };
      }),
      columnGap: 8,
      margin: [0, 0, 0, 8],
      unbreakable: true,
    });
  }
  return rangs;
}

function imageEnColonne(image: string, cadre: [number, number]): Column {
  return { width: 'auto', stack: [{ image, fit: cadre }] };
}

function blocSignature(structure: Structure, date: string): Content {
  const signature =
    structure.apposerSignature && imageIntegrable(structure.signatureDataUrl) ? structure.signatureDataUrl : undefined;
  const cachet = structure.apposerCachet && imageIntegrable(structure.cachetDataUrl) ? structure.cachetDataUrl : undefined;
  const pile: Content[] = [
    {
      text: `Fait à ${structure.villeSignature.trim() || '________'}, le ${date}`,
      fontSize: 8.5,
      color: '#475569',
      margin: [0, 0, 0, 5],
    },
    { text: structure.signataireFonction.trim() || 'Le Responsable', bold: true, fontSize: 10, margin: [0, 0, 0, 8] },
  ];
  if (signature || cachet) {
    // Empty star columns on both sides centre the images as a group.
    pile.push(
      {
        columns: [
          { width: '*', text: '' },
          ...(signature ? [imageEnColonne(signature, [105, 64])] : []),
          ...(cachet ? [imageEnColonne(cachet, [72, 72])] : []),
          { width: '*', text: '' },
        ],
        columnGap: 8,
        margin: [0, 2, 0, 6],
      },
      { text: 'Signature importée', fontSize: 7, color: '#64748B', italics: true, margin: [0, 0, 0, 4] },
    );
  } else {
    pile.push({ text: 'Signature et cachet', fontSize: 8, color: '#5A6070', margin: [0, 18, 0, 32] });
  }
  const signataire = lignesNonVides([structure.signataireTitre, structure.signataireNom]).join(' ');
  if (signataire) pile.push({ text: signataire, bold: true, fontSize: 10, color: BLEU });
  return {
    unbreakable: true,
    margin: [0, 22, 0, 0],
    columns: [
      { width: '*', text: '' },
      { width: 240, stack: pile, alignment: 'center' },
    ],
  };
}

export function definitionPdf(description: DescriptionDocument, famille = 'Roboto'): DefinitionPdf {
  const orientation: Orientation = description.orientation ?? 'portrait';
  const { largeurUtilePt: largeur, margePt: marge, taillePolicePt } = GEOMETRIE_PAGE[orientation];
  const contenu: Content[] = [
    bandeCouleur(largeur),
    entete(description),
    doubleFilet(largeur),
    { text: description.titre.toUpperCase(), style: 'titre', alignment: 'center', margin: [0, 0, 0, 12] },
    ...(description.cartes ? cartes(description.cartes, orientation) : [tableau(description, orientation)]),
  ];
  if (description.signable) contenu.push(blocSignature(description.structure, description.dateDocument));
  return {
    pageSize: 'A4',
    pageOrientation: orientation,
    pageMargins: [marge, marge, marge, MARGE_BAS],
    info: { title: description.titre },
    defaultStyle: { font: famille, fontSize: taillePolicePt, color: ENCRE },
    styles: { titre: { fontSize: 13.5, bold: true, color: ENCRE } },
    content: contenu,
    footer: (page: number, pages: number): Content => ({
      columns: [
        { width: '*', text: '' },
        { width: '*', text: `${LIBELLE_PAGE[orientation]} · Page ${page} sur ${pages}`, alignment: 'right' },
      ],
      margin: [marge, 8, marge, 16],
      fontSize: 7.5,
      color: '#5A6070',
    }),
  };
}
