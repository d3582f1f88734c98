import { useState } from 'react';
import type { EntreeJournal } from '../../store/EntreeJournal';
import { verifierJournal } from '../../store/journaliser';
import { CarteMessage } from '../../ui/CarteMessage';
import { messageVerification, horodatageAffiche } from './horodatageAffiche';

/** The latest journal entries and the chain check. The rows are read when the screen is opened. */
export function EcranJournal({ entrees }: { entrees: readonly EntreeJournal[] }) {
  const [message, setMessage] = useState<{ texte: string; intact: boolean } | null>(null);
  const [verification, setVerification] = useState(false);
  const verifier = async () => {
    setVerification(true);
    try {
      const resultat = await verifierJournal();
      setMessage({ texte: messageVerification(resultat), intact: resultat.intact });
    } catch {
      setMessage({
        texte: "Le journal n'a pas pu être lu. Fermez puis rouvrez l'application, puis relancez la vérification.",
        intact: false,
      });
    } finally {
      setVerification(false);
    }
  };
  return (
    <section className="vontar-carte vontar-ecran-journal" data-testid="ecran-journal">
      <div className="vontar-ecran-journal-entete">
        <h2>Journal d'audit chaîné (SHA-256)</h2>
        <button
          type="button"
          className="vontar-btn vontar-btn-primaire"
          data-testid="btn-verifier-journal"
          disabled={verification}
          onClick={verifier}
        >
          Vérifier l'intégrité SHA-256
        </button>
      </div>
      <div data-testid="resultat-journal">
        {message ? <CarteMessage texte={message.texte} genre={message.intact ? 'succes' : 'erreur'} /> : null}
      </div>
      <div className="vontar-tableau-defilant">
        <table className="vontar-tableau vontar-tableau-journal" data-testid="tableau-journal">
          <thead>
            <tr>
              <th>Horodatage UTC</th>
              <th>Utilisateur</th>
              <th>Action</th>
              <th>Cible</th>
              <th>Empreinte</th>
            </tr>
          </thead>
          <tbody>
            {entrees.map((e) => (
              <tr key={e.id}>
                <td className="vontar-nowrap" data-libelle="Horodatage UTC">
                  {horodatageAffiche(e.horodatage)}
                </td>
                <td data-libelle="Utilisateur">{e.utilisateur}</td>
                <td data-libelle="Action">{e.action}</td>
                <td className="vontar-cassable" data-libelle="Cible">
                  {e.cible}
                </td>
                <td data-libelle="Empreinte">
                  <code>{String(e.hash_courant ?? '').slice(0, 12)}</code>
                </td>
              </tr>
            ))}
          </tbody>
        </table>
      </div>
    </section>
  );
}
