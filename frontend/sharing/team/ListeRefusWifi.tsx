/**
 * The collaborator changes the owner refused because their record was malformed: kept out of
 * the database, listed here so that nothing a collaborator sent disappears unseen. The owner
 * can ask the collaborator to send the change again, then empty the list.
 */
import { moduleParTable } from '../../model/catalogue/catalogue';
import { heureLocale } from '../../accounts/invitations/heureLocale';
import type { RefusWifi } from '../owner/refusWifi';

export function ListeRefusWifi({ refus, onVider }: { refus: readonly RefusWifi[]; onVider: () => void }) {
  if (refus.length === 0) return null;
  return (
    <section className="vontar-carte vontar-equipe-carte" data-testid="refus-wifi" aria-labelledby="equipe-titre-refus">
      <h2 id="equipe-titre-refus">Modifications refusées ({refus.length})</h2>
      <p className="vontar-equipe-texte">
        Ces modifications envoyées par des collaborateurs contenaient des valeurs invalides : elles n'ont pas été enregistrées.
        Demandez à leur auteur de les saisir à nouveau.
      </p>
      <div className="vontar-equipe-defilement">
        <table className="vontar-tableau vontar-equipe-tableau">
          <thead>
            <tr>
              <th>Collaborateur</th>
              <th>Module</th>
              <th>Fiche</th>
              <th>Motif</th>
              <th className="vontar-equipe-centre">Reçue</th>
            </tr>
          </thead>
          <tbody>
            {refus.map((r, position) => (
              <tr key={`${position}-${r.op_uuid}`} data-testid="ligne-refus-wifi">
                <td data-libelle="Collaborateur">{r.utilisateur || '—'}</td>
                <td data-libelle="Module">{moduleParTable(r.table)?.nom ?? r.table}</td>
                <td data-libelle="Fiche">{r.id ? r.id.slice(0, 12) : '—'}</td>
                <td data-libelle="Motif">{r.raisons.join(' ')}</td>
                <td data-libelle="Reçue" className="vontar-equipe-centre">
                  {Number.isFinite(Date.parse(r.refuse_le)) ? heureLocale(Date.parse(r.refuse_le), true) : '—'}
                </td>
              </tr>
            ))}
          </tbody>
        </table>
      </div>
      <button type="button" className="vontar-btn" data-testid="btn-vider-refus-wifi" onClick={onVider}>
        Vider la liste
      </button>
    </section>
  );
}
