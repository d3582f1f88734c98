import { lazy, Suspense, useEffect, useState } from 'react';
import { paysParCode } from '../../model/pays';
import type { DefinitionModule, Valeurs } from '../../model/types';
import { totalFiches, type ComptesFiches } from '../compterFichesLocales';
import { CarteMessage } from '../../ui/CarteMessage';
import { Icone } from '../../ui/Icone';
import './TableauDeBord.css';

// The charts come in their own chunk, after the dashboard's first frame.
const GraphiquesTableauDeBord = lazy(() =>
  import('../../workspace/vueEnsemble').then((m) => ({ default: m.GraphiquesTableauDeBord })),
);

export interface PropsTableauDeBord {
  nomOrganisme: string;
  paysCode: string;
  devise: string;
  nomComplet: string;
  libelleRole: string;
  modules: readonly DefinitionModule[];
  comptesFiches: ComptesFiches;
  peutChargerExemples: boolean;
  modeCollaborateur: boolean;
  enLigne: boolean;
  onChargerExemples: () => Promise<void>;
  onOuvrirAide: () => void;
  onOuvrirModule: (moduleId: string) => void;
  onOuvrirPlan: () => void;
  /** Collaborator mode: the owner's records the charts read. */
  tablesPartagees?: Record<string, Valeurs[]>;
  /** Raised when records were written elsewhere: the charts read again. */
  generationDonnees: number;
}

/** The plan's chunk (the charts' too), fetched while the dashboard idles so that its button answers at once. */
const precharger = () => import('../../workspace/vueEnsemble');

export function TableauDeBord(p: PropsTableauDeBord) {
  const [chargement, setChargement] = useState(false);
  useEffect(() => {
    const minuterie = setTimeout(() => void precharger().catch(() => undefined), 1500);
    return () => clearTimeout(minuterie);
  }, []);
  const [erreur, setErreur] = useState('');
  const total = totalFiches(p.comptesFiches);
  const pays = paysParCode(p.paysCode).nom;
  const charger = async () => {
    setChargement(true);
    setErreur('');
    try {
      await p.onChargerExemples();
    } catch {
      setErreur("Les exemples n'ont pas pu être chargés. Réessayez dans un instant ; vos fiches ne sont pas modifiées.");
    } finally {
      setChargement(false);
    }
  };
  return (
    <section className="vontar-accueil" data-testid="accueil">
      <div className="vontar-accueil-entete">
        <div>
          <h2>Tableau de bord — {p.nomOrganisme}</h2>
          <p className="vontar-accueil-contexte">
            {pays} · {p.devise} · Session : <strong>{p.nomComplet}</strong> ({p.libelleRole})
          </p>
          <div className="vontar-accueil-puces">
            <span className="vontar-puce">
              {pays} · {p.devise}
            </span>
            <span className="vontar-puce">
              {p.nomComplet} ({p.libelleRole})
            </span>
          </div>
        </div>
        <div className="vontar-accueil-actions">
          {total === 0 && !p.modeCollaborateur && p.peutChargerExemples ? (
            <button
              type="button"
              className="vontar-btn vontar-btn-primaire"
              data-testid="charger-exemples-accueil"
              disabled={chargement}
              onClick={charger}
            >
              Charger des exemples (5 modules)
            </button>
          ) : null}
          <button type="button" className="vontar-btn" data-testid="btn-plan-tables" onClick={p.onOuvrirPlan}>
            <Icone nom="equipe" />
            Plan de tables
          </button>
          <button type="button" className="vontar-btn" data-testid="btn-guide-interactif" onClick={p.onOuvrirAide}>
            <Icone nom="aide" />
            Guide interactif
          </button>
        </div>
      </div>

      {erreur ? (
        <div className="vontar-accueil-message">
          <CarteMessage texte={erreur} genre="erreur" testId="message-accueil" onFermer={() => setErreur('')} />
        </div>
      ) : null}

      <div className="vontar-kpis">
        <div className="vontar-carte vontar-kpi">
          <span className="vontar-kpi-libelle">Total enregistrements</span>
          <span className="vontar-kpi-valeur" data-testid="kpi-total-fiches">
            {total}
          </span>
        </div>
        <div className="vontar-carte vontar-kpi">
          <span className="vontar-kpi-libelle">Modules intégrés</span>
          <span className="vontar-kpi-valeur">{p.modules.length}</span>
        </div>
        {p.modeCollaborateur ? (
          <div className="vontar-carte vontar-kpi">
            <span className="vontar-kpi-libelle">Mode collaborateur</span>
            <span className="vontar-kpi-valeur vontar-kpi-texte">{p.enLigne ? 'Wi-Fi synchronisé' : 'Hors ligne'}</span>
          </div>
        ) : null}
      </div>

      <h3 className="vontar-accueil-sous-titre">Accès rapide aux cinq modules</h3>
      <div className="vontar-acces-rapide">
        {p.modules.map((m) => (
          <button
            key={m.id}
            type="button"
            className="vontar-carte vontar-acces-module"
            data-testid={`acces-${m.id}`}
            onClick={() => p.onOuvrirModule(m.id)}
          >
            <span className="vontar-acces-icone">
              <Icone nom={m.icone} taille={24} />
            </span>
            <span className="vontar-libelle-long">{m.nom}</span>
            <span className="vontar-libelle-court">{m.nomCourt ?? m.nom}</span>
            <span className="vontar-badge gris" data-testid={`compte-${m.id}`}>
              {p.comptesFiches[m.id] ?? 0}
            </span>
          </button>
        ))}
      </div>

      {/* Below the quick access, so the module buttons stay where they were while the charts load. */}
      <Suspense fallback={null}>
        <GraphiquesTableauDeBord
          devise={p.devise}
          tablesPartagees={p.tablesPartagees}
          cleLecture={`${p.generationDonnees}:${JSON.stringify(p.comptesFiches)}`}
        />
      </Suspense>
    </section>
  );
}
