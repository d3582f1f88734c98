/**
 * The PDF definition of a certificate or of the diploma: one A4 portrait page issued in the
 * maker's name (brand, logo, signature and seal), never the organisation's, with a fixed place of
 * issue. Values in points; the usable width is 523.
 */
import type { Column, Content, ContentTable } from 'pdfmake/interfaces';
import type { DefinitionPdf } from '../documents/pdf/definitionPdf';
import type { DemandeTitre } from './demandeTitre';
import { CACHET_EDITEUR, LOGO_VONTAR, SIGNATURE_EDITEUR } from './imagesEditeur';
import { attestationTitre, EDITEUR_TITRE, faitA, intituleTitre, lignesTitre, MARQUE } from './texteTitre';

const BLEU = '#1D3F91';
const OR = '#E8A808';
const ENCRE = '#111318';
const GRIS = '#5A6070';
const LARGEUR = 523;
const LARGEUR_SIGNATURE = 270;

function entete(demande: DemandeTitre): Content {
  return {
    columns: [
      {
        width: '*',
        stack: [
          { text: MARQUE, bold: true, fontSize: 16, color: BLEU },
          { text: EDITEUR_TITRE.slogan, italics: true, fontSize: 8.5, color: '#475569' },
          { text: `WhatsApp officiel : ${EDITEUR_TITRE.whatsApp}`, fontSize: 8.5, color: '#334155', margin: [0, 3, 0, 0] },
        ],
      },
      { width: 130, image: LOGO_VONTAR, fit: [120, 60], alignment: 'center' },
      {
        width: '*',
        alignment: 'right',
        stack: [
          { text: `Réf. : ${demande.reference}`, bold: true, fontSize: 9 },
          { text: `Réussite : ${demande.dateReussite}`, fontSize: 8.5, color: '#334155' },
          { text: `Délivré le : ${demande.dateDelivrance}`, fontSize: 8.5, color: '#334155' },
        ],
      },
    ],
    margin: [0, 0, 0, 14],
  };
}

function tableau(demande: DemandeTitre): ContentTable {
  return {
    table: {
      widths: ['*', '*'],
      body: lignesTitre(demande).map(([libelle, valeur]) => [
        { text: libelle, bold: true, fillColor: '#F8FAFC' },
        { text: valeur },
      ]),
    },
    layout: {
      hLineWidth: () => 0.75,
      vLineWidth: () => 0.75,
      hLineColor: () => '#94A3B8',
      vLineColor: () => '#94A3B8',
      paddingLeft: () => 8,
      paddingRight: () => 8,
      paddingTop: () => 6,
      paddingBottom: () => 6,
    },
    margin: [24, 0, 24, 28],
  };
}

function blocSignature(demande: DemandeTitre): Content {
  return {
    unbreakable: true,
    columns: [
      { width: '*', text: '' },
      {
        width: LARGEUR_SIGNATURE,
        alignment: 'center',
        stack: [
          { text: faitA(demande), fontSize: 9, color: '#475569', margin: [0, 0, 0, 4] },
          { text: `POUR ${MARQUE}`, bold: true, fontSize: 8.5, color: BLEU },
          { text: EDITEUR_TITRE.titreSignataire, bold: true, fontSize: 12, color: ENCRE, margin: [0, 2, 0, 8] },
          {
            // Empty star columns on both sides centre the two images as a group.
            columns: [
              { width: '*', text: '' },
              { width: 'auto', stack: [{ image: SIGNATURE_EDITEUR, fit: [118, 76] }] },
              { width: 'auto', stack: [{ image: CACHET_EDITEUR, fit: [94, 94] }] },
              { width: '*', text: '' },
            ] satisfies Column[],
            columnGap: 10,
            margin: [0, 0, 0, 8],
          },
          {
            canvas: [{ type: 'line', x1: 20, y1: 0, x2: 250, y2: 0, lineWidth: 1.2, lineColor: OR }],
            margin: [0, 0, 0, 6],
          },
          { text: EDITEUR_TITRE.nomSignataire, bold: true, fontSize: 11.5, color: BLEU },
        ],
      },
    ],
  };
}

export function definitionTitre(demande: DemandeTitre, famille = 'Roboto'): DefinitionPdf {
  return {
    pageSize: 'A4',
    pageOrientation: 'portrait',
    pageMargins: [36, 32, 36, 40],
    info: { title: intituleTitre(demande) },
    defaultStyle: { font: famille, fontSize: 10, color: ENCRE },
    content: [
      {
        canvas: [
          { type: 'rect', x: 0, y: 0, w: 390, h: 8, color: BLEU },
          { type: 'rect', x: 390, y: 0, w: 133, h: 8, color: OR },
        ],
        margin: [0, 0, 0, 16],
      },
      entete(demande),
      {
        canvas: [
          { type: 'line', x1: 0, y1: 0, x2: LARGEUR, y2: 0, lineWidth: 1.8, lineColor: BLEU },
          { type: 'line', x1: 0, y1: 3, x2: LARGEUR, y2: 3, lineWidth: 0.9, lineColor: OR },
        ],
        margin: [0, 0, 0, 26],
      },
      { text: intituleTitre(demande), alignment: 'center', bold: true, fontSize: 17, color: BLEU, margin: [0, 0, 0, 14] },
      { text: 'Décerné à', alignment: 'center', fontSize: 11, color: GRIS, margin: [0, 0, 0, 6] },
      { text: demande.apprenant, alignment: 'center', bold: true, fontSize: 20, color: ENCRE, margin: [0, 0, 0, 18] },
      {
        text: attestationTitre(demande),
        alignment: 'center',
        fontSize: 11.5,
        lineHeight: 1.5,
        margin: [24, 0, 24, 24],
      },
      tableau(demande),
      blocSignature(demande),
    ],
    footer: (page: number, pages: number): Content => ({
      columns: [
        { width: '*', text: `${MARQUE} — ${EDITEUR_TITRE.slogan} · ${EDITEUR_TITRE.whatsApp}` },
        { width: 'auto', text: `Réf. ${demande.reference} · Page ${page} / ${pages}`, alignment: 'right' },
      ],
      margin: [36, 8, 36, 14],
      fontSize: 7.5,
      color: GRIS,
    }),
  };
}
