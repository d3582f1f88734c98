import type { CSSProperties } from 'react';
import { PADDING_DENSITE, type AlignementModule, type EntreeAlignement } from '../../documents/identity/alignementCellule';
import type { DefinitionModule, Valeurs } from '../../model/types';
import { Icone } from '../../ui/Icone';
import {
  alignementEffectif,
  cibleCellule,
  cibleEntete,
  colonnesBureau,
  memeCellule,
  titreEntete,
  type CibleAlignement,
} from './editeurAlignement';
import { ValeurAffichee, texteValeur } from './ValeurAffichee';
import type { Tri } from './listeVisible';
import { LARGEUR_EXTENSIBLE_MIN, LARGEUR_SELECTION, largeurActions, largeursColonnesBureau } from './largeursColonnesBureau';
import { CaseToutSelectionner } from './CaseToutSelectionner';
import { LigneEspace } from './LigneEspace';
import { useLignesVirtuelles } from './useLignesVirtuelles';

/** A one-line row of the desktop table, in pixels; taller rows are measured once drawn. */
const HAUTEUR_LIGNE = 49;

/** The alignment editor as the table sees it: the preferences, the mode and the targeted cell. */
export interface AlignementTableau {
  valeur: AlignementModule;
  mode: boolean;
  cible: CibleAlignement | null;
  /** `ouvrir` (a double click) also turns the alignment mode on. */
  onCibler: (cible: CibleAlignement, ouvrir: boolean) => void;
}

function styleCellule(entree: Required<EntreeAlignement>): CSSProperties {
  return { textAlign: entree.h, verticalAlign: entree.v, padding: PADDING_DENSITE[entree.pad].css };
}

/**
 * The desktop table: selection, the first six list columns, and the row buttons. Every header
 * and cell takes its alignment from the module's preferences; in alignment mode a click targets a
 * cell instead of sorting, and a double click targets it from any mode.
 */
export function TableauFiches({
  config,
  visibles,
  devise,
  tri,
  selection,
  peutEcrire,
  onTrier,
  onBasculerTout,
  onBasculer,
  onOuvrir,
  onModifier,
  alignement,
  lignesAVenir = 0,
}: {
  config: DefinitionModule;
  visibles: readonly Valeurs[];
  devise: string;
  tri: Tri;
  selection: ReadonlySet<string>;
  peutEcrire: boolean;
  onTrier: (colonne: string) => void;
  onBasculerTout: () => void;
  onBasculer: (id: string) => void;
  onOuvrir: (fiche: Valeurs) => void;
  onModifier: (fiche: Valeurs) => void;
  alignement: AlignementTableau;
  /** Rows still being read below the ones given: room is kept for them. */
  lignesAVenir?: number;
}) {
  const colonnes = colonnesBureau(config);
  const { mode, cible, onCibler } = alignement;
  const effectif = (ligneId: string, cle: string) => alignementEffectif(config, alignement.valeur, ligneId, cle);
  const champDe = (cle: string) => config.champs.find((champ) => champ.cle === cle);
  const toutCoche = visibles.length > 0 && visibles.every((fiche) => selection.has(String(fiche['id'])));
  const { corps, lignes, espaceAvant, espaceApres, mesurer } = useLignesVirtuelles(visibles.length, HAUTEUR_LIGNE);
  const nombreColonnes = colonnes.length + 2;
  const largeurs = largeursColonnesBureau(config, colonnes, alignement.valeur.densiteGlobale);
  const actions = largeurActions(peutEcrire);
  // Below this the card scrolls sideways instead of squeezing the columns.
  const largeurMinimale =
    LARGEUR_SELECTION + actions + largeurs.reduce<number>((somme, l) => somme + (l ?? LARGEUR_EXTENSIBLE_MIN), 0);
  return (
    <div className="vontar-espace-defilement">
      <table
        className={`vontar-table vontar-tableau vontar-espace-table${mode ? ' mode-alignement' : ''}`}
        data-testid={`liste-${config.id}`}
        aria-rowcount={visibles.length + lignesAVenir + 1}
        style={
          {
            minWidth: largeurMinimale,
            '--vontar-cell-pad': PADDING_DENSITE[alignement.valeur.densiteGlobale].css,
          } as CSSProperties
        }
      >
        <colgroup>
          <col style={{ width: LARGEUR_SELECTION }} />
          {colonnes.map((cle, index) => (
            <col key={cle} style={largeurs[index] === null ? undefined : { width: largeurs[index]! }} />
          ))}
          <col style={{ width: actions }} />
        </colgroup>
        <thead>
          <tr aria-rowindex={1}>
            <th className="vontar-col-selection">
              <CaseToutSelectionner coche={toutCoche} partielle={lignesAVenir > 0} onBasculer={onBasculerTout} />
            </th>
            {colonnes.map((cle) => {
              const champ = champDe(cle);
              const marque = tri.colonne === cle ? (tri.sens === 'asc' ? ' [A-Z]' : ' [Z-A]') : '';
              const entete = cibleEntete(cle);
              const active = mode && memeCellule(cible, entete.ligneId, cle);
              return (
                <th
                  key={cle}
                  className={`vontar-th-triable${active ? ' cell-align-active' : ''}`}
                  style={styleCellule(effectif(entete.ligneId, cle))}
                  title={titreEntete(mode)}
                  aria-sort={tri.colonne === cle ? (tri.sens === 'asc' ? 'ascending' : 'descending') : undefined}
                  onClick={(evenement) => {
                    if (mode) onCibler(entete, false);
                    // The second click of a double click targets the column; it does not sort again.
                    else if (evenement.detail <= 1) onTrier(cle);
                  }}
                  onDoubleClick={() => onCibler(entete, true)}
                >
                  {(champ?.libelle ?? cle) + marque}
                </th>
              );
            })}
            <th className="vontar-col-actions">Actions</th>
          </tr>
        </thead>
        <tbody ref={corps}>
          <LigneEspace hauteur={espaceAvant} colonnes={nombreColonnes} />
          {lignes.map((ligne) => {
            const fiche = visibles[ligne.index]!;
            const id = String(fiche['id']);
            const premiere = colonnes[0] !== undefined ? texteValeur(fiche[colonnes[0]]) : '';
            return (
              <tr
                key={id}
                ref={mesurer}
                data-index={ligne.index}
                aria-rowindex={ligne.index + 2}
                className={selection.has(id) ? 'vontar-ligne-choisie' : undefined}
              >
                <td className="vontar-col-selection">
                  <input
                    type="checkbox"
                    aria-label={`Sélectionner ${premiere || id}`}
                    checked={selection.has(id)}
                    onChange={() => onBasculer(id)}
                  />
                </td>
                {colonnes.map((cle, index) => {
                  const champ = champDe(cle);
                  const entree = effectif(id, cle);
                  const active = mode && memeCellule(cible, id, cle);
                  return (
                    <td
                      key={cle}
                      data-cell-key={`${id}::${cle}`}
                      data-align-h={entree.h}
                      data-align-v={entree.v}
                      data-align-pad={entree.pad}
                      className={active ? 'cell-align-active' : undefined}
                      style={styleCellule(entree)}
                      // Cells keep to one line; the whole text shows on hover.
                      title={
                        champ?.type === 'statut' || (champ && estNumerique(champ.type)) ? undefined : texteValeur(fiche[cle])
                      }
                      onClick={mode ? () => onCibler(cibleCellule(fiche, cle, ligne.index), false) : undefined}
                      onDoubleClick={() => onCibler(cibleCellule(fiche, cle, ligne.index), true)}
                    >
                      {index === 0 && fiche['est_exemple'] === true ? (
                        <span className="vontar-badge gris vontar-badge-exemple">EXEMPLE</span>
                      ) : null}
                      <ValeurAffichee champ={champ} valeur={fiche[cle]} devise={devise} />
                    </td>
                  );
                })}
                <td className="vontar-col-actions">
                  <div className="vontar-actions-ligne">
                    <button type="button" className="vontar-btn vontar-btn-petit" onClick={() => onOuvrir(fiche)}>
                      Ouvrir
                    </button>
                    {peutEcrire ? (
                      <button
                        type="button"
                        className="vontar-btn vontar-btn-petit vontar-btn-icone"
                        aria-label="Modifier"
                        title="Modifier"
                        data-testid={`modifier-ligne-${config.id}`}
                        onClick={() => onModifier(fiche)}
                      >
                        <Icone nom="crayon" taille={16} />
                      </button>
                    ) : null}
                  </div>
                </td>
              </tr>
            );
          })}
          <LigneEspace hauteur={espaceApres + lignesAVenir * HAUTEUR_LIGNE} colonnes={nombreColonnes} />
        </tbody>
      </table>
    </div>
  );
}

function estNumerique(type: string | undefined): boolean {
  return type === 'montant' || type === 'calcule' || type === 'entier' || type === 'decimal';
}
