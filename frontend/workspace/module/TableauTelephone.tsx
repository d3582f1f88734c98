import { useMemo } from 'react';
import { formaterMontant } from '../../model/formaterMontant';
import type { DefinitionModule, Valeurs } from '../../model/types';
import { classeBadgeStatut } from '../display/couleurStatut';
import { texteValeur } from './ValeurAffichee';
import { colonnesCompactes, ligneTotaux } from './colonnesCompactes';
import { cleAffichageModule } from './cleAffichage';
import type { Tri } from './listeVisible';
import { CaseToutSelectionner } from './CaseToutSelectionner';
import { LigneEspace } from './LigneEspace';
import { useLignesVirtuelles } from './useLignesVirtuelles';

/** A phone row in pixels; taller rows are measured once drawn. */
const HAUTEUR_LIGNE = 45;

/** The phone table: at most three short columns, a tap opens, "⋮" opens the row's action sheet. */
export function TableauTelephone({
  config,
  visibles,
  devise,
  tri,
  selection,
  menuOuvert,
  onTrier,
  onBasculerTout,
  onBasculer,
  onOuvrir,
  onMenu,
  lignesAVenir = 0,
}: {
  config: DefinitionModule;
  visibles: readonly Valeurs[];
  devise: string;
  tri: Tri;
  selection: ReadonlySet<string>;
  menuOuvert: string | null;
  onTrier: (colonne: string) => void;
  onBasculerTout: () => void;
  onBasculer: (id: string) => void;
  onOuvrir: (fiche: Valeurs) => void;
  onMenu: (id: string) => void;
  /** Rows still being read below the ones given: room is kept for them, and nothing counts the whole list yet. */
  lignesAVenir?: number;
}) {
  const colonnes = useMemo(() => colonnesCompactes(config), [config]);
  const partielle = lignesAVenir > 0;
  const totaux = useMemo(
    () => (partielle ? null : ligneTotaux(colonnes, visibles, devise)),
    [partielle, colonnes, visibles, devise],
  );
  const toutCoche = visibles.length > 0 && visibles.every((fiche) => selection.has(String(fiche['id'])));
  const { corps, lignes, espaceAvant, espaceApres, mesurer } = useLignesVirtuelles(visibles.length, HAUTEUR_LIGNE);
  const nombreColonnes = colonnes.length + 2;
  return (
    <table
      className="vontar-table vontar-tableau vontar-table-mobile"
      data-testid={`liste-${config.id}`}
      data-mobile-table="1"
      aria-rowcount={visibles.length + lignesAVenir + (totaux ? 2 : 1)}
    >
      <thead>
        <tr aria-rowindex={1}>
          <th className="vontar-col-selection">
            <CaseToutSelectionner coche={toutCoche} partielle={partielle} onBasculer={onBasculerTout} />
          </th>
          {colonnes.map((colonne) => (
            <th
              key={colonne.cle}
              className={`vontar-th-triable vontar-align-${colonne.alignement}${colonne.estMontant ? ' vontar-col-montant' : ''}`}
              onClick={() => onTrier(colonne.cle)}
            >
              {colonne.libelle}
              {tri.colonne === colonne.cle ? (tri.sens === 'asc' ? ' ▲' : ' ▼') : ''}
            </th>
          ))}
          <th className="vontar-col-menu" aria-label="Actions">
            ⋮
          </th>
        </tr>
      </thead>
      <tbody ref={corps}>
        <LigneEspace hauteur={espaceAvant} colonnes={nombreColonnes} />
        {lignes.map((ligne) => {
          const fiche = visibles[ligne.index]!;
          const id = String(fiche['id']);
          const cle = cleAffichageModule(fiche, config);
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
                  aria-label={`Sélectionner ${cle}`}
                  checked={selection.has(id)}
                  onChange={() => onBasculer(id)}
                />
              </td>
              {colonnes.map((colonne, index) => {
                const valeur = fiche[colonne.cle];
                const texte = texteValeur(valeur);
                let contenu;
                if (colonne.type === 'statut') {
                  contenu = texte ? <span className={`${classeBadgeStatut(texte)} vontar-badge-mob`}>{texte}</span> : null;
                } else if (colonne.estMontant) {
                  contenu = <span className="vontar-montant-mob">{formaterMontant(valeur, devise)}</span>;
                } else {
                  contenu = (
                    <span className="vontar-texte-coupe" title={texte}>
                      {texte}
                    </span>
                  );
                }
                return (
                  <td key={colonne.cle} className={`vontar-align-${colonne.alignement}`} onClick={() => onOuvrir(fiche)}>
                    <div className="vontar-cellule-mob">
                      {index === 0 && fiche['est_exemple'] === true ? (
                        <span className="vontar-badge gris vontar-badge-mob">EX</span>
                      ) : null}
                      {contenu}
                    </div>
                  </td>
                );
              })}
              <td className="vontar-col-menu">
                <button
                  type="button"
                  className="vontar-btn vontar-btn-discret vontar-btn-menu-ligne"
                  data-testid={`btn-actions-ligne-${config.id}`}
                  aria-label={`Actions pour ${cle}`}
                  aria-expanded={menuOuvert === id}
                  onClick={() => onMenu(id)}
                >
                  ⋮
                </button>
              </td>
            </tr>
          );
        })}
        <LigneEspace hauteur={espaceApres + lignesAVenir * HAUTEUR_LIGNE} colonnes={nombreColonnes} />
      </tbody>
      {totaux ? (
        <tfoot>
          <tr className="vontar-ligne-totaux" data-testid={`ligne-totaux-${config.id}`} aria-rowindex={visibles.length + 2}>
            <td />
            {totaux.map((texte, index) => (
              <td key={colonnes[index]!.cle} className={`vontar-align-${index === 0 ? 'left' : colonnes[index]!.alignement}`}>
                {texte}
              </td>
            ))}
            <td />
          </tr>
        </tfoot>
      ) : null}
    </table>
  );
}
