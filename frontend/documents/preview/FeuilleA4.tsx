import type { CSSProperties, Ref } from 'react';
import { dateDuJour } from '../../model/validerDate';
import { LIBELLES_ORIENTATION, type Orientation } from '../identity/lireOrientation';
import { estImageEnLigne, type Structure } from '../identity/Structure';
import type { DescriptionDocument } from '../model/DescriptionDocument';
import { alignementFeuille, type LigneFeuille } from './alignementFeuille';
import type { PageApercu } from './paginerApercu';
import './FeuilleA4.css';

/** A4 at 96 px per inch. */
export const TAILLE_FEUILLE: Readonly<Record<Orientation, { largeur: number; hauteur: number }>> = Object.freeze({
  portrait: { largeur: 794, hauteur: 1123 },
  landscape: { largeur: 1123, hauteur: 794 },
});

const DIMENSIONS_MM: Readonly<Record<Orientation, string>> = { portrait: '210 × 297 mm', landscape: '297 × 210 mm' };

export interface ImagePage {
  dataUrl: string;
  widthPx: number;
  heightPx: number;
}

function styleCellule(description: DescriptionDocument, ligne: LigneFeuille, colonne: number): CSSProperties {
  const a = alignementFeuille(description, ligne, colonne);
  return { textAlign: a.h, verticalAlign: a.v, padding: a.padding };
}

function Entete({ description, date }: { description: DescriptionDocument; date: string }) {
  const { structure, reference, orientation } = description;
  const logo = structure.afficherLogo && estImageEnLigne(structure.logoDataUrl) ? structure.logoDataUrl : undefined;
  return (
    <header className="vontar-a4-entete" data-testid="doc-a4-header-3col">
      <div className="vontar-a4-entete-gauche">
        <strong className="vontar-a4-organisme">{structure.nomOrganisme}</strong>
        {structure.niveaux.map((niveau, i) => (
          <div key={i}>{niveau}</div>
        ))}
      </div>
      <div className="vontar-a4-entete-centre">{logo ? <img src={logo} alt="Logo" className="vontar-a4-logo" /> : null}</div>
      <div className="vontar-a4-entete-droite">
        {structure.mentionsDroite ? <div className="vontar-a4-mentions">{structure.mentionsDroite}</div> : null}
        {reference ? <div>Réf. : {reference}</div> : null}
        <div>Date : {date}</div>
        <div>Format : A4 {LIBELLES_ORIENTATION[orientation].court}</div>
      </div>
    </header>
  );
}

function Tableau({ description, page, derniere }: { description: DescriptionDocument; page: PageApercu; derniere: boolean }) {
  const { entetes, ligneTotaux, largeursColonnes, typeDocument } = description;
  const largeurs = largeursColonnes && largeursColonnes.length === entetes.length ? largeursColonnes : undefined;
  const fiche = typeDocument === 'fiche';
  return (
    <table className="vontar-a4-tableau" data-testid="apercu-a4-tableau">
      <colgroup>
        {entetes.map((_, c) => (
          <col key={c} style={{ width: largeurs?.[c] ?? `${100 / entetes.length}%` }} />
        ))}
      </colgroup>
      <thead>
        <tr>
          {entetes.map((entete, c) => (
            <th key={c} style={styleCellule(description, 'entete', c)}>
              {entete}
            </th>
          ))}
        </tr>
      </thead>
      <tbody>
        {page.lignes.map((ligne, i) => {
          const numero = page.debut + i;
          return (
            <tr key={numero} className={numero % 2 === 1 ? 'vontar-a4-teinte' : undefined}>
              {entetes.map((_, c) => (
                <td
                  key={c}
                  style={styleCellule(description, numero, c)}
                  className={fiche && (c === 0 || c === 2) ? 'vontar-a4-rubrique' : undefined}
                >
                  {ligne[c] ?? ''}
                </td>
              ))}
            </tr>
          );
        })}
        {derniere && ligneTotaux ? (
          <tr className="vontar-a4-totaux" data-testid="apercu-a4-totaux">
            {entetes.map((_, c) => (
              <td key={c} style={styleCellule(description, 'totaux', c)}>
                {ligneTotaux[c] ?? ''}
              </td>
            ))}
          </tr>
        ) : null}
      </tbody>
    </table>
  );
}

function BlocSignature({ structure, date }: { structure: Structure; date: string }) {
  const signature =
    structure.apposerSignature && estImageEnLigne(structure.signatureDataUrl) ? structure.signatureDataUrl : undefined;
  const cachet = structure.apposerCachet && estImageEnLigne(structure.cachetDataUrl) ? structure.cachetDataUrl : undefined;
  const nom = structure.signataireNom.trim()
    ? [structure.signataireTitre, structure.signataireNom].filter((partie) => partie.trim()).join(' ')
    : '';
  return (
    <div className="vontar-a4-signature" data-testid="apercu-a4-signature">
      <div>
        Fait à {structure.villeSignature.trim() || '________'}, le {date}
      </div>
      <strong>{structure.signataireFonction.trim() || 'Le Responsable'}</strong>
      {signature || cachet ? (
        <>
          <div className="vontar-a4-visuels">
            {signature ? <img src={signature} alt="Signature" className="vontar-a4-img-signature" /> : null}
            {cachet ? <img src={cachet} alt="Cachet" className="vontar-a4-img-cachet" /> : null}
          </div>
          <em className="vontar-a4-legende">Signature importée</em>
        </>
      ) : (
        <div className="vontar-a4-manuscrit">Signature et cachet</div>
      )}
      {nom ? <strong className="vontar-a4-signataire">{nom}</strong> : null}
    </div>
  );
}

/**
 * One A4 sheet of the preview at its real pixel size; the panel scales it. With a native page image
 * the sheet is that image, full width; otherwise the document laid out in HTML.
 */
export function FeuilleA4({
  description,
  page,
  indexPage,
  nombrePages,
  imageNative,
  ref,
}: {
  description: DescriptionDocument;
  page: PageApercu;
  indexPage: number;
  nombrePages: number;
  imageNative?: ImagePage;
  ref?: Ref<HTMLDivElement>;
}) {
  const { orientation, structure, entetes } = description;
  const taille = TAILLE_FEUILLE[orientation];
  const court = LIBELLES_ORIENTATION[orientation].court;
  const position = `Page ${indexPage + 1} / ${nombrePages}`;
  if (imageNative) {
    return (
      <div
        ref={ref}
        className="vontar-a4-feuille vontar-a4-native"
        data-testid="apercu-feuille-a4"
        data-orientation={orientation}
        style={{ width: taille.largeur }}
      >
        <img src={imageNative.dataUrl} alt={`Page PDF ${indexPage + 1} sur ${nombrePages} — ${description.titre}`} />
      </div>
    );
  }
  const date = description.dateDocument || dateDuJour();
  const derniere = indexPage === nombrePages - 1;
  return (
    <div
      ref={ref}
      className={`vontar-a4-feuille vontar-a4-${orientation}`}
      data-testid="apercu-feuille-a4"
      data-orientation={orientation}
      style={{ width: taille.largeur, minHeight: taille.hauteur }}
    >
      <div className="vontar-a4-bande" aria-hidden="true" />
      <div className="vontar-a4-corps">
        <Entete description={description} date={date} />
        <div className="vontar-a4-filet" aria-hidden="true" />
        <h1 className="vontar-a4-titre">{description.titre.toLocaleUpperCase('fr-FR')}</h1>
        <p className="vontar-a4-sous-titre">
          Format {LIBELLES_ORIENTATION[orientation].long} ({DIMENSIONS_MM[orientation]})
          {entetes.length > 0 ? ` · ${entetes.length} colonnes` : ''}
        </p>
        {entetes.length > 0 ? <Tableau description={description} page={page} derniere={derniere} /> : null}
        {derniere ? <BlocSignature structure={structure} date={date} /> : null}
      </div>
      <footer className="vontar-a4-pied">
        <span>{structure.nomOrganisme}</span>
        <span>
          A4 {court} · {position}
        </span>
      </footer>
    </div>
  );
}
