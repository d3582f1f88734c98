import { useLayoutEffect, useRef, useState, type ChangeEvent } from 'react';
import { importerImage, TYPES_IMAGE_ACCEPTES } from './importerImage';
import { enregistrerAvecMessage, type RappelEnregistrement, type RappelMessage } from './enregistrerAvecMessage';
import type { ChampImage, Structure } from './Structure';
import { MESSAGE_STRUCTURE_ENREGISTREE } from './enregistrerStructure';
import './parametresDocuments.css';

type Interrupteur = 'afficherLogo' | 'apposerSignature' | 'apposerCachet';

interface Visuel {
  nom: string;
  champ: ChampImage;
  interrupteur: Interrupteur;
  importer: string;
  activer: string;
  apercu: string;
  largeurMax: number;
}

const VISUELS: readonly Visuel[] = [
  {
    nom: 'logo',
    champ: 'logoDataUrl',
    interrupteur: 'afficherLogo',
    importer: 'Importer mon logo',
    activer: 'Afficher mon logo sur les PDF',
    apercu: 'Logo actuel',
    largeurMax: 80,
  },
  {
    nom: 'signature',
    champ: 'signatureDataUrl',
    interrupteur: 'apposerSignature',
    importer: 'Importer ma signature',
    activer: 'Apposer ma signature',
    apercu: 'Signature actuelle',
    largeurMax: 80,
  },
  {
    nom: 'cachet',
    champ: 'cachetDataUrl',
    interrupteur: 'apposerCachet',
    importer: 'Importer mon cachet',
    activer: 'Apposer mon cachet',
    apercu: 'Cachet actuel',
    largeurMax: 44,
  },
];

export const MESSAGE_VISUEL_IMPORTE = 'Visuel importé et activé pour vos documents A4.';
export const MESSAGE_RETOUR_MANUSCRIT =
  'Retour au manuscrit activé : vos documents laissent un espace libre pour signature manuelle.';

/** Settings card: import the logo, signature and seal, and choose which ones are printed. */
export function CarteVisuels({
  structure,
  onEnregistre,
  onMessage,
}: {
  structure: Structure;
  onEnregistre: RappelEnregistrement;
  onMessage: RappelMessage;
}) {
  // Reading a file takes a moment: the save must start from the identity as it is by then.
  const courante = useRef(structure);
  useLayoutEffect(() => {
    courante.current = structure;
  });
  const [enCours, setEnCours] = useState(false);

  const sauver = async (modification: Partial<Structure>, message: string) => {
    setEnCours(true);
    await enregistrerAvecMessage(onEnregistre, onMessage, { ...courante.current, ...modification }, message);
    setEnCours(false);
  };

  const importer = async (visuel: Visuel, evenement: ChangeEvent<HTMLInputElement>) => {
    const champFichier = evenement.currentTarget;
    const fichier = champFichier.files?.[0];
    champFichier.value = '';
    if (!fichier) return;
    const resultat = await importerImage(fichier);
    if (!resultat.ok) {
      onMessage(resultat.message, 'erreur');
      return;
    }
    await sauver({ [visuel.champ]: resultat.dataUrl, [visuel.interrupteur]: true }, MESSAGE_VISUEL_IMPORTE);
  };

  return (
    <section id="param-visuels" className="vontar-carte vontar-param-carte" aria-labelledby="param-visuels-titre">
      <h2 id="param-visuels-titre">Logo, signature et cachet client sur vos documents A4 (UNI-17)</h2>
      <p className="vontar-aide-champ">Images PNG, JPEG ou WebP de 1 Mo au plus.</p>
      <ul className="vontar-visuels">
        {VISUELS.map((visuel) => {
          const image = structure[visuel.champ];
          return (
            <li key={visuel.nom} className="vontar-visuel">
              <label className="vontar-btn vontar-visuel-import">
                {visuel.importer}
                <input
                  type="file"
                  accept={TYPES_IMAGE_ACCEPTES}
                  className="vontar-visuel-fichier"
                  data-testid={`import-${visuel.nom}`}
                  disabled={enCours}
                  onChange={(e) => void importer(visuel, e)}
                />
              </label>
              <label className="vontar-interrupteur">
                <input
                  type="checkbox"
                  role="switch"
                  checked={structure[visuel.interrupteur]}
                  data-testid={`switch-${visuel.nom}`}
                  disabled={enCours}
                  onChange={(e) => void sauver({ [visuel.interrupteur]: e.target.checked }, MESSAGE_STRUCTURE_ENREGISTREE)}
                />
                <span>{visuel.activer}</span>
              </label>
              <span className="vontar-visuel-apercu" data-testid={`apercu-${visuel.nom}`}>
                {image ? (
                  <img src={image} alt={visuel.apercu} style={{ height: 34, maxWidth: visuel.largeurMax }} />
                ) : (
                  <span className="vontar-aide-champ">Aucun</span>
                )}
              </span>
            </li>
          );
        })}
      </ul>
      <div className="vontar-param-actions">
        <button
          type="button"
          className="vontar-btn"
          data-testid="btn-retour-manuscrit"
          disabled={enCours}
          onClick={() => void sauver({ apposerSignature: false, apposerCachet: false }, MESSAGE_RETOUR_MANUSCRIT)}
        >
          Retour au manuscrit
        </button>
      </div>
    </section>
  );
}
