import { useEffect, useMemo, useState } from 'react';
import { BUDGET } from '../../model/catalogue/budget';
import { CEREMONIES } from '../../model/catalogue/ceremonies';
import { INVITES } from '../../model/catalogue/invites';
import type { Valeurs } from '../../model/types';
import { lireFiches } from '../../store/lireFiches';
import { baseGraphique } from './baseGraphique';
import { chronologieCeremonies } from './chronologieCeremonies';
import { GraphiqueBarres } from './GraphiqueBarres';
import { GraphiqueChronologie } from './GraphiqueChronologie';
import { budgetParCeremonie, contributionsParSource, invitesParStatut } from './graphiquesTableauDeBord';
import { jourDuJour } from './jourDe';
import './GraphiquesTableauDeBord.css';

const TABLES = [CEREMONIES.table, INVITES.table, BUDGET.table];

type Tables = Record<string, readonly Valeurs[]>;

async function lireTables(partagees: Record<string, Valeurs[]> | undefined): Promise<Tables> {
  const lues = await Promise.all(
    TABLES.map(async (table) => (partagees ? (partagees[table] ?? []) : await lireFiches(table, false).catch(() => []))),
  );
  return Object.fromEntries(TABLES.map((table, i) => [table, baseGraphique(lues[i] ?? [])]));
}

/** The dashboard's four charts, read again whenever the record counts or shared tables change. */
export function GraphiquesTableauDeBord({
  devise,
  tablesPartagees,
  cleLecture,
}: {
  devise: string;
  tablesPartagees?: Record<string, Valeurs[]>;
  /** Changes whenever records may have changed. */
  cleLecture: unknown;
}) {
  const [tables, setTables] = useState<Tables | null>(null);
  useEffect(() => {
    let actif = true;
    void lireTables(tablesPartagees).then((lues) => {
      if (actif) setTables(lues);
    });
    return () => {
      actif = false;
    };
  }, [tablesPartagees, cleLecture]);

  const aujourdhui = jourDuJour();
  const graphiques = useMemo(
    () =>
      tables && {
        budget: budgetParCeremonie(tables[CEREMONIES.table] ?? []),
        contributions: contributionsParSource(tables[BUDGET.table] ?? []),
        invites: invitesParStatut(tables[INVITES.table] ?? []),
        chrono: chronologieCeremonies(tables[CEREMONIES.table] ?? [], aujourdhui),
      },
    [tables, aujourdhui],
  );
  if (!graphiques) return null;
  return (
    <div className="vontar-graphiques" data-testid="graphiques-accueil">
      <GraphiqueBarres
        titre="Budget par cérémonie"
        donnees={graphiques.budget}
        devise={devise}
        unite={['cérémonie', 'cérémonies']}
        testId="graphique-budget"
      />
      <GraphiqueBarres
        titre="Contributions reçues par source"
        donnees={graphiques.contributions}
        devise={devise}
        unite={['source', 'sources']}
        testId="graphique-contributions"
      />
      <GraphiqueBarres
        titre="Invités par confirmation et places"
        donnees={graphiques.invites}
        devise={devise}
        unite={['statut', 'statuts']}
        testId="graphique-invites"
      />
      <GraphiqueChronologie chrono={graphiques.chrono} aujourdhui={aujourdhui} />
    </div>
  );
}
