import { useState } from 'react';
import {
  LIBELLES_ORIENTATION,
  lireOrientations,
  memoriserOrientation,
  reinitialiserOrientations,
  type Orientation,
  type TypeDocument,
} from './lireOrientation';
import type { RappelMessage } from './enregistrerAvecMessage';
import { SelecteurOrientation } from './SelecteurOrientation';
import './parametresDocuments.css';

const LIGNES: readonly { type: TypeDocument; libelle: string; message: string }[] = [
  { type: 'fiche', libelle: 'Fiches individuelles', message: 'Orientation des fiches individuelles enregistrée : ' },
  { type: 'liste', libelle: 'États récapitulatifs & tableaux', message: 'Orientation des états récapitulatifs enregistrée : ' },
  { type: 'vierge', libelle: 'Fiches vierges terrain (PDF)', message: 'Orientation des fiches vierges enregistrée : ' },
];

/** Settings card: the orientation remembered for each kind of document. Read on every mount. */
export function CarteOrientation({ onMessage }: { onMessage: RappelMessage }) {
  const [orientations, setOrientations] = useState(lireOrientations);

  const choisir = (type: TypeDocument, message: string, orientation: Orientation) => {
    setOrientations(memoriserOrientation(type, orientation));
    onMessage(`${message}${LIBELLES_ORIENTATION[orientation].court}.`, 'succes');
  };

  const retablir = () => {
    setOrientations(reinitialiserOrientations());
    onMessage('Orientations recommandées rétablies (Portrait pour fiches, Paysage pour états et fiches vierges).', 'succes');
  };

  return (
    <section
      id="param-orientation"
      className="vontar-carte vontar-param-carte"
      data-testid="bloc-orientation-parametres"
      aria-labelledby="param-orientation-titre"
    >
      <h2 id="param-orientation-titre">Orientation par défaut des impressions et exports PDF</h2>
      <p className="vontar-aide-champ">
        Choisissez l'orientation mémorisée (Portrait ou Paysage) pour vos impressions directes et fichiers PDF. Vous pouvez aussi
        la modifier à tout moment juste avant d'imprimer ou d'exporter.
      </p>
      <ul className="vontar-orientation-lignes">
        {LIGNES.map((ligne) => (
          <li key={ligne.type} className="vontar-orientation-ligne">
            <span className="vontar-libelle">{ligne.libelle}</span>
            <SelecteurOrientation
              prefixeTestId={`orientation-${ligne.type}`}
              type={ligne.type}
              valeur={orientations[ligne.type]}
              onChange={(orientation) => choisir(ligne.type, ligne.message, orientation)}
            />
          </li>
        ))}
      </ul>
      <div className="vontar-param-actions">
        <button type="button" className="vontar-btn" data-testid="btn-reset-orientation" onClick={retablir}>
          Rétablir les recommandations (Portrait / Paysage)
        </button>
      </div>
    </section>
  );
}
