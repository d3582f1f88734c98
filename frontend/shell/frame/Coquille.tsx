import type { ReactNode } from 'react';
import { BarreContextuelle, BarreInferieure, BarreLaterale } from './BarreLaterale';
import { EnTete } from './EnTete';
import type { ContexteCadre } from './ContexteCadre';
import { TiroirModules, TiroirPlus } from './TiroirModules';
import './Coquille.css';

/** The full layout once someone is signed in: banners, header, drawers, side bar, main area, bottom bar. */
export function Coquille({
  c,
  telephone,
  modeFormation,
  onQuitterFormation,
  banniere,
  modales,
  children,
}: {
  c: ContexteCadre;
  telephone: boolean;
  modeFormation: boolean;
  onQuitterFormation: () => void;
  /** The collaborator banner, above the training banner. */
  banniere?: ReactNode;
  modales?: ReactNode;
  children: ReactNode;
}) {
  return (
    <div className={`vontar-coquille${c.barreLateralePliee ? ' vontar-coquille-pliee' : ''}`}>
      {banniere}
      {modeFormation ? (
        <div className="vontar-banner-formation vontar-banniere-formation vontar-no-print" data-testid="banniere-formation">
          <span>Mode formation — Données fictives isolées</span>
          <button type="button" className="vontar-btn" data-testid="btn-quitter-formation" onClick={onQuitterFormation}>
            Revenir au mode opérationnel
          </button>
        </div>
      ) : null}
      <EnTete c={c} telephone={telephone} />
      {c.navigation.tiroirModules ? <TiroirModules c={c} /> : null}
      <div className="vontar-corps">
        <BarreLaterale c={c} />
        <main className="vontar-principal">
          <BarreContextuelle c={c} />
          {children}
        </main>
      </div>
      {modales}
      {c.navigation.tiroirPlus ? <TiroirPlus c={c} /> : null}
      <BarreInferieure c={c} />
    </div>
  );
}
