import type { EntreeAlignement } from '../../documents/identity/alignementCellule';
import type { ChoixAlignement, PorteeAlignement } from './editeurAlignement';

interface Bouton {
  testId: string;
  libelle: string;
  choix: ChoixAlignement;
  actif: boolean;
}

function Groupe({
  titre,
  boutons,
  desactive,
  onChoisir,
}: {
  titre: string;
  boutons: readonly Bouton[];
  desactive: boolean;
  onChoisir: (choix: ChoixAlignement) => void;
}) {
  return (
    <div className="vontar-align-groupe" role="group" aria-label={titre}>
      <span className="vontar-align-titre">{titre}</span>
      {boutons.map((bouton) => (
        <button
          key={bouton.testId}
          type="button"
          className={bouton.actif ? 'vontar-btn vontar-btn-petit vontar-btn-primaire' : 'vontar-btn vontar-btn-petit'}
          aria-pressed={bouton.actif}
          data-testid={bouton.testId}
          disabled={desactive}
          onClick={() => onChoisir(bouton.choix)}
        >
          {bouton.libelle}
        </button>
      ))}
    </div>
  );
}

/** The alignment editor's bar: the target, the scope, the three choices and the reset. */
export function BarreAlignement({
  libelleCible,
  avecCible,
  portee,
  valeurs,
  onPortee,
  onChoisir,
  onReinitialiser,
}: {
  libelleCible: string;
  avecCible: boolean;
  portee: PorteeAlignement;
  /** The highlighted value of each group. */
  valeurs: Required<EntreeAlignement>;
  onPortee: (portee: PorteeAlignement) => void;
  onChoisir: (choix: ChoixAlignement) => void;
  onReinitialiser: () => void;
}) {
  const { h, v, pad } = valeurs;
  return (
    <div
      className="vontar-carte vontar-barre-alignement"
      role="toolbar"
      aria-label="Alignement et espacement des cellules du tableau"
      data-testid="barre-alignement-cellules"
    >
      <strong className="vontar-align-cible" data-testid="align-cible-label">
        {libelleCible}
      </strong>
      <div className="vontar-align-groupe" role="group" aria-label="Portée">
        <span className="vontar-align-titre">Portée</span>
        {(
          [
            ['cellule', 'Cellule'],
            ['colonne', 'Colonne'],
          ] as const
        ).map(([valeur, libelle]) => (
          <button
            key={valeur}
            type="button"
            className={portee === valeur ? 'vontar-btn vontar-btn-petit vontar-btn-primaire' : 'vontar-btn vontar-btn-petit'}
            aria-pressed={portee === valeur}
            data-testid={`align-portee-${valeur}`}
            onClick={() => onPortee(valeur)}
          >
            {libelle}
          </button>
        ))}
      </div>
      <Groupe
        titre="Horizontal"
        desactive={!avecCible}
        onChoisir={onChoisir}
        boutons={[
          { testId: 'align-h-left', libelle: 'Gauche', choix: { h: 'left' }, actif: h === 'left' },
          { testId: 'align-h-center', libelle: 'Centré', choix: { h: 'center' }, actif: h === 'center' },
          { testId: 'align-h-right', libelle: 'Droite', choix: { h: 'right' }, actif: h === 'right' },
        ]}
      />
      <Groupe
        titre="Vertical"
        desactive={!avecCible}
        onChoisir={onChoisir}
        boutons={[
          { testId: 'align-v-top', libelle: 'Haut', choix: { v: 'top' }, actif: v === 'top' },
          { testId: 'align-v-middle', libelle: 'Milieu', choix: { v: 'middle' }, actif: v === 'middle' },
          { testId: 'align-v-bottom', libelle: 'Bas', choix: { v: 'bottom' }, actif: v === 'bottom' },
        ]}
      />
      <Groupe
        titre="Marges"
        desactive={false}
        onChoisir={onChoisir}
        boutons={[
          { testId: 'align-pad-compact', libelle: 'Compact', choix: { pad: 'compact' }, actif: pad === 'compact' },
          { testId: 'align-pad-normal', libelle: 'Normal', choix: { pad: 'normal' }, actif: pad === 'normal' },
          { testId: 'align-pad-confort', libelle: 'Confort', choix: { pad: 'confort' }, actif: pad === 'confort' },
        ]}
      />
      <button type="button" className="vontar-btn vontar-btn-petit" data-testid="align-reset" onClick={onReinitialiser}>
        Réinitialiser
      </button>
    </div>
  );
}
