import { useId, useState } from 'react';
import { Modale } from '../../ui/Modale';
import { cleTable, type InvitePlan } from './construirePlan';

const NOUVELLE = '__nouvelle__';

/** The keyboard and touch way to move a guest: choose one of the plan's tables, or name a new one. */
export function ModaleChangerTable({
  invite,
  tableActuelle,
  tables,
  enCours,
  onAnnuler,
  onDeplacer,
}: {
  invite: InvitePlan;
  tableActuelle: string;
  tables: readonly string[];
  enCours: boolean;
  onAnnuler: () => void;
  onDeplacer: (table: string) => void;
}) {
  const autres = tables.filter((nom) => cleTable(nom) !== cleTable(tableActuelle));
  const [choix, setChoix] = useState(autres[0] ?? NOUVELLE);
  const [nouvelle, setNouvelle] = useState('');
  const idChoix = useId();
  const idNouvelle = useId();
  const destination = choix === NOUVELLE ? nouvelle : choix;
  return (
    <Modale
      libelle={`Changer de table : ${invite.nom}`}
      titre="Changer de table"
      testId="modal-changer-table"
      actions={
        <>
          <button type="button" className="vontar-btn" data-testid="annuler-changer-table" onClick={onAnnuler}>
            Annuler
          </button>
          <button
            type="button"
            className="vontar-btn vontar-btn-primaire"
            data-testid="confirmer-changer-table"
            disabled={enCours || destination.trim() === ''}
            onClick={() => onDeplacer(destination)}
          >
            Déplacer
          </button>
        </>
      }
    >
      <p>
        <strong>{invite.nom}</strong> · {tableActuelle ? `actuellement à « ${tableActuelle} »` : 'sans table'}
      </p>
      <div className="vontar-champ vontar-plan-champ">
        <label htmlFor={idChoix}>Nouvelle table</label>
        <select
          id={idChoix}
          className="vontar-input"
          data-testid="choix-table"
          value={choix}
          autoFocus
          onChange={(evenement) => setChoix(evenement.target.value)}
        >
          {autres.map((nom) => (
            <option key={nom} value={nom}>
              {nom}
            </option>
          ))}
          <option value={NOUVELLE}>Autre table (saisir son nom)…</option>
        </select>
      </div>
      {choix === NOUVELLE ? (
        <div className="vontar-champ vontar-plan-champ">
          <label htmlFor={idNouvelle}>Nom de la table</label>
          <input
            id={idNouvelle}
            className="vontar-input"
            data-testid="nom-nouvelle-table"
            value={nouvelle}
            maxLength={120}
            onChange={(evenement) => setNouvelle(evenement.target.value)}
          />
        </div>
      ) : null}
    </Modale>
  );
}
