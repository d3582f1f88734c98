/**
 * The print page: a self-contained A4 HTML document drawn from a document description, written
 * into a hidden frame and printed from there. Every text is escaped, so a record holding markup
 * prints as typed; images are inline data URLs.
 *
 * The closing line names the orientation only. The page is written once for the whole
 * document, and the desktop web view cannot number the sheets it prints (no page-margin boxes),
 * so any page number written here would be wrong as soon as the table runs onto a second sheet.
 */
import { PADDING_DENSITE, type Densite, type EntreeAlignement } from '../identity/alignementCellule';
import type { DescriptionDocument } from '../model/DescriptionDocument';
import { GEOMETRIE_PAGE } from '../model/geometriePage';
import { echapperHtml } from './echapperHtml';

const LIBELLE_PIED = { portrait: 'A4 Portrait', landscape: 'A4 Paysage' } as const;
const TAILLE_TABLEAU_PX = { portrait: 12, landscape: 11 } as const;

/*
 * Cells wrap between words (break-word), which keeps dates, codes and amounts whole. A table
 * sized to its content cannot shrink a column below its longest word, though, so a cell holding
 * a very long word (an e-mail, a link) may break it anywhere, or the table would run off the page.
 */
const MOT_LONG = /\S{20,}/;

function feuilleDeStyle(d: DescriptionDocument): string {
  const orientation = d.orientation ?? 'portrait';
  return `
@page { size: A4 ${orientation}; margin: ${GEOMETRIE_PAGE[orientation].margeCssMm}mm; }
body { font-family: Inter, Arial, sans-serif; color: #111318; background: #FFFFFF; margin: 0; padding: 0;
  -webkit-print-color-adjust: exact; print-color-adjust: exact; }
.bande { height: 5px; margin-bottom: 10px;
  background: linear-gradient(to right, #1D3F91 0%, #1D3F91 74%, #E8A808 74%, #E8A808 100%); }
.dod { display: grid; grid-template-columns: 1fr auto 1fr; gap: 14px; align-items: center; padding-bottom: 12px;
  border-bottom: 2px solid #1D3F91; margin-bottom: 16px; }
.org { font-weight: 800; color: #1D3F91; font-size: 15px; }
.logo { max-height: 54px; max-width: 110px; width: auto; height: auto; object-fit: contain; }
.meta { text-align: right; font-size: 11.5px; color: #334155; white-space: pre-line; }
h1 { text-align: center; font-size: 16px; text-transform: uppercase; margin: 0 0 14px; }
table { width: 100%; border-collapse: collapse; border: 1pt solid #64748B; font-size: ${TAILLE_TABLEAU_PX[orientation]}px;
  table-layout: auto; }
thead { display: table-header-group; }
tr { break-inside: avoid; page-break-inside: avoid; }
th { background: #1D3F91; color: #FFFFFF; border: 0.75pt solid #93A8D8; overflow-wrap: break-word; }
td { border: 0.75pt solid #94A3B8; overflow-wrap: break-word; }
tbody tr:nth-child(even):not(.tot) td { background: #F8FAFC; }
tr.tot td { background: #E4E7EC; }
.sign { margin: 24px 0 0 auto; width: 270px; text-align: center; font-size: 12px; break-inside: avoid;
  page-break-inside: avoid; }
.fonction { font-weight: 700; margin-top: 4px; }
.visuels { display: flex; justify-content: center; align-items: center; gap: 12px; margin: 8px 0; }
.visuels .signature { max-height: 66px; max-width: 130px; width: auto; height: auto; object-fit: contain; }
.visuels .cachet { max-height: 76px; max-width: 76px; width: auto; height: auto; object-fit: contain; }
.importee { font-size: 10px; color: #64748B; font-style: italic; }
.manuscrit { font-size: 11px; color: #64748B; margin: 26px 0 34px; }
.signataire { font-weight: 800; color: #1D3F91; margin-top: 6px; }
.cartes { display: grid; grid-template-columns: repeat(${orientation === 'landscape' ? 4 : 3}, minmax(0, 1fr)); gap: 8px;
  align-items: start; font-size: 11px; }
.carte { border: 1pt solid #1D3F91; break-inside: avoid; page-break-inside: avoid; }
.carte h2 { display: flex; justify-content: space-between; gap: 6px; margin: 0; padding: 3px 6px; font-size: 11px;
  background: #1D3F91; color: #FFFFFF; }
.carte ul { list-style: none; margin: 0; padding: 0; }
.carte li { padding: 2px 6px; border-top: 0.5pt solid #CBD5E1; overflow-wrap: anywhere; }
.carte.alerte { border: 1.5pt solid #B45309; }
.carte.alerte h2 { background: #B45309; }
.ftr { margin-top: 20px; padding-top: 8px; border-top: 1px solid #CBD5E1; display: flex; justify-content: space-between;
  font-size: 10.5px; color: #5A6070; }
`;
}

function styleCellule(h: string, v: string, densite: Densite): string {
  const padding = (PADDING_DENSITE[densite] ?? PADDING_DENSITE.normal).css;
  return echapperHtml(`text-align:${h};vertical-align:${v};padding:${padding}`);
}

function cellule(
  balise: 'th' | 'td',
  texte: string,
  entree: EntreeAlignement | undefined,
  colonne: string,
  densite: Densite,
  largeur?: string,
): string {
  const style = styleCellule(entree?.h ?? colonne, entree?.v ?? 'middle', entree?.pad ?? densite);
  const largeurStyle = largeur ? `;width:${echapperHtml(largeur)}` : '';
  const coupure = MOT_LONG.test(texte) ? ';overflow-wrap:anywhere' : '';
  return `<${balise} style="${style}${largeurStyle}${coupure}">${echapperHtml(texte)}</${balise}>`;
}

function image(classe: string, dataUrl: string, description: string): string {
  return `<img class="${classe}" src="${echapperHtml(dataUrl)}" alt="${description}">`;
}

function tableau(d: DescriptionDocument): string {
  const densite = d.densiteTableau ?? 'normal';
  const colonne = (j: number) => d.alignements[j] ?? 'left';
  // Widths only apply when there is one per column; anything else would misplace them.
  const largeurs = d.largeursColonnes?.length === d.entetes.length ? d.largeursColonnes : undefined;

  const entete = d.entetes
    .map((texte, j) => cellule('th', texte, d.alignementsEntetes?.[j], colonne(j), densite, largeurs?.[j]))
    .join('');
  const corps = d.lignes.map(
    (ligne, i) =>
      `<tr>${ligne.map((texte, j) => cellule('td', texte, d.alignementsCellules?.[i]?.[j], colonne(j), densite)).join('')}</tr>`,
  );
  if (d.ligneTotaux) {
    const totaux = d.ligneTotaux.map(
      (texte, j) => `<td style="${styleCellule(colonne(j), 'middle', densite)}"><strong>${echapperHtml(texte)}</strong></td>`,
    );
    corps.push(`<tr class="tot">${totaux.join('')}</tr>`);
  }
  return `<table><thead><tr>${entete}</tr></thead><tbody>${corps.join('')}</tbody></table>`;
}

function cartes(d: DescriptionDocument): string {
  const liste = (d.cartes ?? []).map((c) => {
    const lignes = (c.lignes.length ? c.lignes : ['—']).map((ligne) => `<li>${echapperHtml(ligne)}</li>`).join('');
    return (
      `<section class="carte${c.alerte ? ' alerte' : ''}"><h2><span>${echapperHtml(c.titre)}</span>` +
      `<span>${echapperHtml(c.resume)}</span></h2><ul>${lignes}</ul></section>`
    );
  });
  return `<div class="cartes">${liste.join('')}</div>`;
}

function blocSignature(d: DescriptionDocument): string {
  const s = d.structure;
  const ville = s.villeSignature.trim() || '________';
  const fonction = s.signataireFonction.trim() || 'Le Responsable';
  const visuels = [
    s.apposerSignature && s.signatureDataUrl ? image('signature', s.signatureDataUrl, 'Signature') : '',
    s.apposerCachet && s.cachetDataUrl ? image('cachet', s.cachetDataUrl, 'Cachet') : '',
  ].join('');
  const marque = visuels
    ? `<div class="visuels">${visuels}</div><div class="importee">Signature importée</div>`
    : '<div class="manuscrit">Signature et cachet</div>';
  const signataire = [s.signataireTitre, s.signataireNom]
    .map((partie) => partie.trim())
    .filter(Boolean)
    .join(' ');
  return (
    '<div class="sign">' +
    `<div>Fait à ${echapperHtml(ville)}, le ${echapperHtml(d.dateDocument)}</div>` +
    `<div class="fonction">${echapperHtml(fonction)}</div>` +
    marque +
    (signataire ? `<div class="signataire">${echapperHtml(signataire)}</div>` : '') +
    '</div>'
  );
}

export function construirePageImpression(description: DescriptionDocument): string {
  const d = description;
  const s = d.structure;
  const orientation = d.orientation ?? 'portrait';
  const meta = [s.mentionsDroite, d.reference ? `Réf. : ${d.reference}` : '', `Date : ${d.dateDocument}`]
    .filter((ligne) => ligne !== '')
    .join('\n');
  const logo = s.afficherLogo && s.logoDataUrl ? image('logo', s.logoDataUrl, 'Logo') : '';

  return (
    '<!DOCTYPE html><html lang="fr"><head><meta charset="utf-8">' +
    `<title>${echapperHtml(d.titre)}</title><style>${feuilleDeStyle(d)}</style></head><body>` +
    '<div class="bande"></div>' +
    `<div class="dod"><div class="org">${echapperHtml(s.nomOrganisme)}</div><div>${logo}</div>` +
    `<div class="meta">${echapperHtml(meta)}</div></div>` +
    `<h1>${echapperHtml(d.titre)}</h1>` +
    (d.cartes ? cartes(d) : tableau(d)) +
    (d.signable ? blocSignature(d) : '') +
    `<div class="ftr"><span></span><span>${LIBELLE_PIED[orientation]}</span></div>` +
    '</body></html>'
  );
}
