/** Every account of the device, with invite, revoke and reactivate for collaborators. */
import type { Compte } from '../../accounts/Compte';
import { libelleRole } from '../../accounts/permissionsDe';

export function TableauComptes({
  comptes,
  occupe,
  onInviter,
  onBasculer,
}: {
  comptes: readonly Compte[];
  occupe: boolean;
  onInviter: (compte: Compte) => void;
  onBasculer: (compte: Compte) => void;
}) {
  return (
    <section className="vontar-carte vontar-equipe-carte" aria-labelledby="equipe-titre-comptes">
      <h2 id="equipe-titre-comptes">Comptes de l'équipe</h2>
      <div className="vontar-equipe-defilement">
        <table className="vontar-tableau vontar-equipe-tableau" data-testid="tableau-comptes">
          <thead>
            <tr>
              <th>Identifiant</th>
              <th>Nom</th>
              <th>Rôle</th>
              <th>Premier accès</th>
              <th>Statut</th>
              <th>Actions</th>
            </tr>
          </thead>
          <tbody>
            {comptes.map((compte) => {
              const proprietaire = compte.role === 'proprietaire';
              return (
                <tr key={compte.id} data-testid={`ligne-compte-${compte.identifiant}`}>
                  <td data-libelle="Identifiant">{compte.identifiant}</td>
                  <td data-libelle="Nom">{compte.nom_complet}</td>
                  <td data-libelle="Rôle">{libelleRole(compte.role)}</td>
                  <td data-libelle="Premier accès">
                    {proprietaire ? (
                      '—'
                    ) : compte.premier_acces ? (
                      <span className="vontar-badge orange">À personnaliser</span>
                    ) : (
                      <span className="vontar-badge vert">Personnalisé</span>
                    )}
                  </td>
                  <td data-libelle="Statut">
                    {compte.actif ? (
                      <span className="vontar-badge vert">Actif</span>
                    ) : (
                      <span className="vontar-badge rouge">Révoqué</span>
                    )}
                  </td>
                  <td data-libelle="Actions">
                    {proprietaire ? (
                      'Maître'
                    ) : (
                      <span className="vontar-equipe-actions">
                        {compte.actif ? (
                          <button
                            type="button"
                            className="vontar-btn"
                            data-testid={`btn-inviter-${compte.identifiant}`}
                            disabled={occupe}
                            onClick={() => onInviter(compte)}
                          >
                            Inviter (15 min)
                          </button>
                        ) : null}
                        <button
                          type="button"
                          className={compte.actif ? 'vontar-btn vontar-btn-destructif' : 'vontar-btn'}
                          data-testid={`btn-basculer-${compte.identifiant}`}
                          disabled={occupe}
                          onClick={() => onBasculer(compte)}
                        >
                          {compte.actif ? 'Révoquer' : 'Réactiver'}
                        </button>
                      </span>
                    )}
                  </td>
                </tr>
              );
            })}
          </tbody>
        </table>
      </div>
    </section>
  );
}
