import { memo } from 'react';
import { classeBadgeStatut } from '../display/couleurStatut';
import type { InvitePlan } from './construirePlan';

/** The type a dragged guest travels under: only drags started from the plan are taken. */
export const TYPE_GLISSE = 'application/x-vontar-invite';

/** The guests of a card; each can be dragged, or moved through "Changer de table". */
export const ListeInvitesPlan = memo(function ListeInvitesPlan({
  invites,
  peutDeplacer,
  enCours,
  onChanger,
}: {
  invites: readonly InvitePlan[];
  peutDeplacer: boolean;
  enCours: boolean;
  onChanger: (invite: InvitePlan) => void;
}) {
  if (invites.length === 0) return <p className="vontar-plan-vide">Aucun invité.</p>;
  return (
    <ul className="vontar-plan-invites">
      {invites.map((invite) => (
        <li
          key={invite.id}
          className={invite.decline ? 'vontar-plan-invite vontar-plan-decline' : 'vontar-plan-invite'}
          data-testid={`plan-invite-${invite.id}`}
          draggable={peutDeplacer}
          onDragStart={
            peutDeplacer
              ? (evenement) => {
                  evenement.dataTransfer.setData(TYPE_GLISSE, invite.id);
                  evenement.dataTransfer.effectAllowed = 'move';
                }
              : undefined
          }
        >
          <span className="vontar-plan-nom">{invite.nom}</span>
          <span className="vontar-plan-details">
            {invite.cote ? <span>{invite.cote}</span> : null}
            <span>{invite.decline ? '0 place' : `${invite.places} ${invite.places > 1 ? 'places' : 'place'}`}</span>
            {invite.statut ? <span className={classeBadgeStatut(invite.statut)}>{invite.statut}</span> : null}
          </span>
          {peutDeplacer ? (
            <button
              type="button"
              className="vontar-btn vontar-btn-discret vontar-plan-changer"
              data-testid={`changer-table-${invite.id}`}
              aria-label={`Changer de table : ${invite.nom}`}
              disabled={enCours}
              onClick={() => onChanger(invite)}
            >
              Changer de table
            </button>
          ) : null}
        </li>
      ))}
    </ul>
  );
});
