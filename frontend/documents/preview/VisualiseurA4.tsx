import { useEffect, useLayoutEffect, useMemo, useRef, useState } from 'react';
import { texteErreur } from '../../host/pontBureau';
import { Icone } from '../../ui/Icone';
import { LIBELLES_ORIENTATION, type Orientation } from '../identity/lireOrientation';
import type { DescriptionDocument } from '../model/DescriptionDocument';
import { partagerFichier } from '../output/partagerFichier';
import { FeuilleA4, TAILLE_FEUILLE } from './FeuilleA4';
import { nombrePagesApercu, paginerApercu } from './paginerApercu';
import { usePagesNatives } from './usePagesNatives';
import { useZoomApercu } from './useZoomApercu';
import './VisualiseurA4.css';

export const MESSAGE_PARTAGE_IMPOSSIBLE = 'Partage PDF impossible.';
export const MESSAGE_RENDU_NATIF = 'Rendu interne du PDF officiel en cours…';

const ORIENTATIONS: readonly Orientation[] = ['portrait', 'landscape'];

/**
 * The A4 preview panel: the document's sheets at scale, with the orientation, zoom, page and output
 * controls. The workspace owns the document and the outcome of printing and saving (its `statut`);
 * the panel only shows its own progress while a button's callback runs.
 */
export function VisualiseurA4(props: {
  description: DescriptionDocument;
  generateurPdf: () => Promise<{ ok: boolean; base64?: string }>;
  nomFichier?: string;
  statut: string;
  onOrientation: (o: Orientation) => void;
  onImprimer: () => Promise<void> | void;
  onEnregistrerPdf: () => Promise<void> | void;
  onOuvrirExterne: () => Promise<void> | void;
  onFermer: () => void;
  onPartager?: () => void;
}) {
  const { description, generateurPdf, nomFichier, statut, onOrientation, onOuvrirExterne, onFermer, onPartager } = props;
  const { orientation, titre, lignes } = description;
  const court = LIBELLES_ORIENTATION[orientation].court;

  const [indexPage, setIndexPage] = useState(0);
  const [pleinEcran, setPleinEcran] = useState(false);
  const [message, setMessage] = useState('');

  const natif = usePagesNatives(description, generateurPdf);
  const pagesHtml = useMemo(() => paginerApercu(lignes, orientation), [lignes, orientation]);
  const nombrePages = nombrePagesApercu(pagesHtml.length, natif.pages.length);
  const page = Math.min(indexPage, nombrePages - 1);
  const imageNative = natif.pages[page];
  const { sceneRef, feuilleRef, zoom, mode, cadre, choisirMode, zoomArriere, zoomAvant } = useZoomApercu({
    orientation,
    page,
    pleinEcran,
    nombreLignes: lignes.length,
    imageNative,
  });

  // A new orientation or title is a new document: back to its first page, fitted to the width.
  const cleDocument = `${orientation}\n${titre}`;
  const [documentAffiche, setDocumentAffiche] = useState(cleDocument);
  if (documentAffiche !== cleDocument) {
    setDocumentAffiche(cleDocument);
    setIndexPage(0);
    choisirMode('width');
  }

  // Escape closes the panel and nothing beneath it sees the key.
  const fermer = useRef(onFermer);
  useLayoutEffect(() => {
    fermer.current = onFermer;
  });
  useEffect(() => {
    const surTouche = (evenement: KeyboardEvent) => {
      if (evenement.key !== 'Escape') return;
      evenement.preventDefault();
      evenement.stopPropagation();
      fermer.current();
    };
    window.addEventListener('keydown', surTouche, true);
    return () => window.removeEventListener('keydown', surTouche, true);
  }, []);

  // Focus goes into the panel while it is open and back where it was when it closes.
  const boite = useRef<HTMLDivElement>(null);
  useEffect(() => {
    const precedent = document.activeElement instanceof HTMLElement ? document.activeElement : null;
    boite.current?.focus();
    return () => precedent?.focus();
  }, []);

  const executer = async (progression: string, action: () => Promise<void> | void, echec: string) => {
    setMessage(progression);
    try {
      await action();
      setMessage('');
    } catch (erreur) {
      // The workspace reports outcomes; a callback that throws would otherwise fail silently.
      setMessage(`${echec} : ${texteErreur(erreur)}`);
    }
  };

  const imprimer = () =>
    executer(`Ouverture de la boîte d'impression A4 ${court}…`, props.onImprimer, "Échec de l'impression A4");
  const enregistrer = () =>
    executer(`Enregistrement du PDF A4 ${court}…`, props.onEnregistrerPdf, "Échec de l'enregistrement du PDF");

  const ouvrirExterne = async () => {
    try {
      await onOuvrirExterne();
    } catch (erreur) {
      setMessage(`Ouverture externe impossible : ${texteErreur(erreur)}`);
    }
  };

  const partager = async () => {
    if (onPartager) {
      onPartager();
      return;
    }
    setMessage('Préparation du partage PDF…');
    try {
      let base64 = natif.pdfRendu;
      if (!base64) {
        const pdf = await generateurPdf();
        base64 = pdf.ok && pdf.base64 ? pdf.base64 : '';
      }
      if (!base64) {
        setMessage(MESSAGE_PARTAGE_IMPOSSIBLE);
        return;
      }
      const partage = await partagerFichier(nomFichier || `document-vontar-${orientation}.pdf`, 'application/pdf', base64, titre);
      setMessage(partage.message || MESSAGE_PARTAGE_IMPOSSIBLE);
    } catch {
      setMessage(MESSAGE_PARTAGE_IMPOSSIBLE);
    }
  };

  const ligneStatut = message || statut || (natif.enCours ? MESSAGE_RENDU_NATIF : '');
  const taille = TAILLE_FEUILLE[orientation];

  return (
    <div
      className={pleinEcran ? 'vontar-modal-fond vontar-apercu-fond vontar-apercu-plein' : 'vontar-modal-fond vontar-apercu-fond'}
    >
      <div
        ref={boite}
        className="vontar-apercu"
        role="dialog"
        aria-modal="true"
        aria-label={`Visualiseur PDF A4 : ${titre}`}
        data-testid="visualiseur-a4-interne"
        data-pdf-source={natif.pages.length > 0 ? 'native-pdfrenderer' : 'a4-proportionnel'}
        tabIndex={-1}
      >
        <div className="vontar-apercu-barre-haut" data-testid="barre-doc-superieure">
          <button
            type="button"
            className="vontar-btn vontar-btn-discret"
            data-testid="doc-btn-retour"
            aria-label="Retour à l'écran précédent"
            onClick={onFermer}
          >
            <Icone nom="chevron-gauche" taille={18} />
            Retour
          </button>
          <span className="vontar-apercu-titre" title={titre}>
            {titre}
          </span>
          <button
            type="button"
            className="vontar-btn"
            data-testid="fermer-apercu"
            aria-label="Fermer le visualiseur documentaire"
            onClick={onFermer}
          >
            Fermer
          </button>
        </div>

        <div className="vontar-apercu-barre-zoom" data-testid="barre-doc-zoom">
          <div className="vontar-apercu-groupe vontar-apercu-orientation" role="radiogroup" aria-label="Orientation A4">
            {ORIENTATIONS.map((choix) => (
              <button
                key={choix}
                type="button"
                role="radio"
                aria-checked={choix === orientation}
                className={choix === orientation ? 'vontar-btn vontar-btn-primaire' : 'vontar-btn'}
                data-testid={`orientation-apercu-${choix}`}
                onClick={() => onOrientation(choix)}
              >
                {LIBELLES_ORIENTATION[choix].court}
              </button>
            ))}
          </div>
          <div className="vontar-apercu-groupe vontar-apercu-zoom">
            <button
              type="button"
              className="vontar-btn vontar-btn-icone"
              data-testid="doc-zoom-moins"
              aria-label="Zoom arrière"
              onClick={zoomArriere}
            >
              −
            </button>
            <span className="vontar-apercu-pct" data-testid="doc-zoom-pct">
              {Math.round(zoom * 100)} %
            </span>
            <button
              type="button"
              className="vontar-btn vontar-btn-icone"
              data-testid="doc-zoom-plus"
              aria-label="Zoom avant"
              onClick={zoomAvant}
            >
              +
            </button>
            <button
              type="button"
              className={mode === 'width' ? 'vontar-btn vontar-btn-primaire' : 'vontar-btn'}
              aria-pressed={mode === 'width'}
              data-testid="doc-zoom-fit"
              title="Ajuster à la largeur"
              onClick={() => choisirMode('width')}
            >
              Largeur
            </button>
            <button
              type="button"
              className={mode === 'page' ? 'vontar-btn vontar-btn-primaire' : 'vontar-btn'}
              aria-pressed={mode === 'page'}
              data-testid="doc-zoom-page"
              title="Ajuster à la page entière"
              onClick={() => choisirMode('page')}
            >
              Page
            </button>
            <button
              type="button"
              className="vontar-btn vontar-apercu-plein-ecran"
              aria-pressed={pleinEcran}
              data-testid="doc-plein-ecran"
              onClick={() => setPleinEcran((actuel) => !actuel)}
            >
              {pleinEcran ? 'Réduire' : 'Plein écran'}
            </button>
          </div>
          <div className="vontar-apercu-groupe vontar-apercu-pages">
            <button
              type="button"
              className="vontar-btn"
              data-testid="doc-page-prec"
              disabled={page === 0}
              onClick={() => setIndexPage(Math.max(0, page - 1))}
            >
              Préc.
            </button>
            <span className="vontar-apercu-page" data-testid="doc-page-ind">
              Page {page + 1} / {nombrePages}
            </span>
            <button
              type="button"
              className="vontar-btn"
              data-testid="doc-page-suiv"
              disabled={page >= nombrePages - 1}
              onClick={() => setIndexPage(Math.min(nombrePages - 1, page + 1))}
            >
              Suiv.
            </button>
          </div>
        </div>

        {/* The stage scrolls when zoomed in: it takes the focus so that the keys scroll it too. */}
        <div className="vontar-apercu-scene" ref={sceneRef} tabIndex={0} role="region" aria-label="Aperçu de la feuille A4">
          <div className="vontar-apercu-cadre" style={{ width: cadre.largeur, height: cadre.hauteur }}>
            <div
              className="vontar-apercu-echelle"
              style={{ width: taille.largeur, transform: `scale(${zoom})` }}
              data-zoom={zoom}
            >
              <FeuilleA4
                ref={feuilleRef}
                description={description}
                page={pagesHtml[Math.min(page, pagesHtml.length - 1)] ?? { debut: 0, lignes: [] }}
                indexPage={page}
                nombrePages={nombrePages}
                imageNative={imageNative}
              />
            </div>
          </div>
        </div>

        <div className="vontar-apercu-barre-bas" data-testid="barre-doc-inferieure">
          <div className="vontar-apercu-statut" role="status" aria-live="polite" data-testid="apercu-statut">
            {ligneStatut}
          </div>
          <div className="vontar-apercu-actions">
            <button type="button" className="vontar-btn" data-testid="apercu-imprimer" onClick={imprimer}>
              <Icone nom="imprimer" taille={18} />
              Imprimer
            </button>
            <button
              type="button"
              className="vontar-btn vontar-btn-primaire"
              data-testid="apercu-telecharger-pdf"
              onClick={enregistrer}
            >
              <Icone nom="exporter" taille={18} />
              Enregistrer PDF
            </button>
            <button type="button" className="vontar-btn" data-testid="apercu-partager" onClick={partager}>
              <Icone nom="partage" taille={18} />
              Partager
            </button>
            <button
              type="button"
              className="vontar-btn"
              data-testid="apercu-ouvrir-externe"
              title="Ouvrir dans une application PDF externe (facultatif)"
              onClick={ouvrirExterne}
            >
              Externe
            </button>
          </div>
        </div>
      </div>
    </div>
  );
}
