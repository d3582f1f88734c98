/**
 * The collaborator banner above the header: whether the owner device answers, who is signed in,
 * how many changes wait in the offline queue, and the two actions "Synchroniser" and
 * "Déconnexion".
 */
import type { Compte } from '../../accounts/Compte';
import { libelleRole } from '../../accounts/permissionsDe';

export const COULEUR_EN_LIGNE = '#1D3F91';
export const COULEUR_HORS_LIGNE = '#B45309';

export interface ProprietesBanniereCollaborateur {
  enLigne: boolean;
  compte: Pick<Compte, 'nom_complet' | 'role'> | null;
  enAttente: number;
  onSynchroniser: () => void;
  onDeconnecter: () => void;
}

export function BanniereCollaborateur({
  enLigne,
  compte,
  enAttente,
  onSynchroniser,
  onDeconnecter,
}: ProprietesBanniereCollaborateur) {
  return (
    <div
      className="vontar-banner-formation vontar-no-print"
      data-testid="banniere-wifi-secondaire"
      data-en-ligne={enLigne ? '1' : '0'}
      style={{ background: enLigne ? COULEUR_EN_LIGNE : COULEUR_HORS_LIGNE, color: '#FFFFFF' }}
    >
      <span>
        {enLigne ? 'Connecté au Wi-Fi équipe' : 'Hors ligne (brouillons locaux actifs)'}
        {' · '}
        {compte?.nom_complet ?? ''} ({libelleRole(compte?.role)})
        {enAttente > 0 ? <strong data-testid="compteur-brouillons-wifi"> · {enAttente} opération(s) en attente</strong> : null}
      </span>
      <button type="button" className="vontar-btn" data-testid="btn-sync-wifi-maintenant" onClick={onSynchroniser}>
        Synchroniser
      </button>
      <button type="button" className="vontar-btn" data-testid="btn-deconnexion-wifi" onClick={onDeconnecter}>
        Déconnexion
      </button>
    </div>
  );
}
