/**
 * The collaborator banner above the header: whether the owner device answers, who is signed in,
 * how many changes wait in the offline queue (and how many another account left on this device),
 * and the two actions "Synchroniser" and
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
  /** Operations another account left on this device: they wait for that account to sign in. */
  autresEnAttente?: number;
  onSynchroniser: () => void;
  onDeconnecter: () => void;
}

export function BanniereCollaborateur({
  enLigne,
  compte,
  enAttente,
  autresEnAttente = 0,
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
        {autresEnAttente > 0 ? (
          <span data-testid="compteur-brouillons-autre-compte">
            {' · '}
            {autresEnAttente} opération(s) d&apos;un autre compte en attente : elles partiront à sa prochaine connexion
          </span>
        ) : null}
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
