/**
 * The conflict dialog: shows the first waiting conflict, field by field, and lets a person keep
 * one version or put the whole list off. Nothing is chosen for them.
 */
import { useState } from 'react';
import { moduleParTable } from '../../model/catalogue/catalogue';
import { Icone } from '../../ui/Icone';
import type { ChoixConflit } from '../owner/resoudreConflit';
import type { Conflit } from '../types';
import { versionDe } from '../versionDe';
import { lignesConflit } from './lignesConflit';
import './ModaleConflits.css';

const FOND_DIFFERENCE = 'rgba(217, 119, 6, 0.12)';

export function ModaleConflits({
  conflits,
  onResoudre,
  onFermer,
}: {
  conflits: Conflit[];
  onResoudre: (conflit: Conflit, choix: ChoixConflit) => Promise<void>;
  onFermer: () => void;
}) {
  const [enCours, setEnCours] = useState(false);
  const conflit = conflits[0];
  if (!conflit) return null;

  const resoudre = async (choix: ChoixConflit) => {
    setEnCours(true);
    try {
      await onResoudre(conflit, choix);
    } catch {
      // The caller shows what went wrong; the conflict stays in the list to try again.
    } finally {
      setEnCours(false);
    }
  };

  const nombre = conflits.length;
  const module = moduleParTable(conflit.table)?.nom ?? conflit.table;
  return (
    <div className="vontar-modal-fond">
      <div
        className="vontar-modal vontar-modal-conflits"
        role="dialog"
        aria-modal="true"
        aria-label="Résolution de conflit de synchronisation"
        data-testid="modal-conflits-sync"
      >
        <div className="vontar-conflits-entete">
          <h2>
            Conflit de synchronisation ({nombre} restant{nombre > 1 ? 's' : ''})
          </h2>
          <button type="button" className="vontar-btn" data-testid="conflit-reporter" onClick={onFermer}>
            <Icone nom="fermer" taille={16} /> Reporter
          </button>
        </div>
        <div className="vontar-conflits-ligne-module">
          <span>
            Module : {module} · Fiche {conflit.id.slice(0, 12)} ·{' '}
          </span>
          <span className="vontar-badge orange" data-testid="badge-source-conflit">
            {conflit.source === 'wifi' ? 'Conflit Wi-Fi (HTTP 409)' : 'Conflit paquet local (.json)'}
          </span>
        </div>
        <p>
          Cette fiche a été modifiée en parallèle sur deux appareils. Comparez les champs ci-dessous et choisissez la version à
          conserver : aucune donnée n'est écrasée silencieusement.
        </p>
        <div className="vontar-conflits-tableau">
          <table className="vontar-tableau">
            <thead>
              <tr>
                <th>Champ</th>
                <th>Ma version locale (v{versionDe(conflit.local)})</th>
                <th>Version distante / Maître (v{versionDe(conflit.distant)})</th>
              </tr>
            </thead>
            <tbody>
              {lignesConflit(conflit).map((ligne) => (
                <tr
                  key={ligne.cle}
                  data-differe={ligne.differe ? 'oui' : undefined}
                  style={ligne.differe ? { background: FOND_DIFFERENCE, fontWeight: 'bold' } : undefined}
                >
                  <td>{ligne.libelle}</td>
                  <td>{ligne.local}</td>
                  <td>{ligne.distant}</td>
                </tr>
              ))}
            </tbody>
          </table>
        </div>
        <div className="vontar-modal-actions">
          <button
            type="button"
            className="vontar-btn"
            data-testid="conflit-prendre-distant"
            disabled={enCours}
            onClick={() => void resoudre('distant')}
          >
            <Icone nom="importer" taille={16} /> Prendre la version distante
          </button>
          <button
            type="button"
            className="vontar-btn vontar-btn-primaire"
            data-testid="conflit-garder-local"
            disabled={enCours}
            onClick={() => void resoudre('local')}
          >
            <Icone nom="check" taille={16} /> Garder ma version locale
          </button>
        </div>
      </div>
    </div>
  );
}
