/**
 * The sharing server card: its state, the start/stop button, the team screen's one message
 * line, and while it runs the collaborators' devices with a button to cut each one off.
 */
import type { StatutServeur } from '../../host/StatutServeur';
import { libelleRole } from '../../accounts/permissionsDe';
import { heureLocale } from '../../accounts/invitations/heureLocale';
import { CarteMessage } from '../../ui/CarteMessage';
import { Icone } from '../../ui/Icone';
import type { SessionWifi } from '../types';

export function CartePartage({
  statut,
  sessions,
  message,
  occupe,
  onBasculer,
  onRevoquer,
}: {
  statut: StatutServeur;
  sessions: readonly SessionWifi[];
  message: string;
  occupe: boolean;
  onBasculer: () => void;
  onRevoquer: (session: SessionWifi) => void;
}) {
  return (
    <section className="vontar-carte vontar-equipe-carte" aria-labelledby="equipe-titre-partage">
      <h2 id="equipe-titre-partage">Partage Wi-Fi local multi-appareils</h2>
      <p className="vontar-equipe-texte">
        Transformez cet appareil maître en serveur Wi-Fi local (zéro cloud). Vos collaborateurs se connectent via leur navigateur
        ou QR Code sur le même réseau Wi-Fi.
      </p>
      <div className="vontar-equipe-ligne">
        <span className={statut.actif ? 'vontar-badge vert' : 'vontar-badge gris'} data-testid="badge-serveur-wifi">
          {statut.actif ? `Actif · ${statut.url_base}` : 'Serveur Wi-Fi arrêté'}
        </span>
        <button
          type="button"
          className={statut.actif ? 'vontar-btn vontar-btn-destructif' : 'vontar-btn vontar-btn-primaire'}
          data-testid="btn-toggle-wifi"
          disabled={occupe}
          aria-busy={occupe || undefined}
          onClick={onBasculer}
        >
          <Icone nom="equipe" />
          {statut.actif ? 'Arrêter le partage Wi-Fi' : 'Activer le partage Wi-Fi local'}
        </button>
      </div>
      <CarteMessage texte={message} testId="message-equipe" />
      {statut.actif ? (
        <div className="vontar-equipe-cadre" data-testid="appareils-connectes">
          <h3>Appareils secondaires connectés ({sessions.length})</h3>
          {sessions.length === 0 ? (
            <p className="vontar-equipe-texte">
              Aucun collaborateur connecté pour le moment. Créez un collaborateur ci-dessous et partagez-lui son QR Code ou son
              lien d'invitation (15 min).
            </p>
          ) : (
            <div className="vontar-equipe-defilement">
              <table className="vontar-tableau vontar-equipe-tableau">
                <thead>
                  <tr>
                    <th>Collaborateur</th>
                    <th>Rôle</th>
                    <th>Appareil</th>
                    <th className="vontar-equipe-centre">Dernière activité</th>
                    <th className="vontar-equipe-centre">Action</th>
                  </tr>
                </thead>
                <tbody>
                  {sessions.map((session) => (
                    <tr key={session.token} data-testid="ligne-appareil-wifi">
                      <td data-libelle="Collaborateur">
                        {session.nom_complet} ({session.identifiant})
                      </td>
                      <td data-libelle="Rôle">{libelleRole(session.role)}</td>
                      <td data-libelle="Appareil">{session.device_label}</td>
                      <td data-libelle="Dernière activité" className="vontar-equipe-centre">
                        {typeof session.derniere_activite_ms === 'number' ? heureLocale(session.derniere_activite_ms, true) : '—'}
                      </td>
                      <td data-libelle="Action" className="vontar-equipe-centre">
                        <button
                          type="button"
                          className="vontar-btn vontar-btn-destructif"
                          data-testid="btn-revoquer-appareil"
                          onClick={() => onRevoquer(session)}
                        >
                          Révoquer cet appareil
                        </button>
                      </td>
                    </tr>
                  ))}
                </tbody>
              </table>
            </div>
          )}
        </div>
      ) : null}
    </section>
  );
}
