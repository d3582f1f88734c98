import { useCallback, useMemo, useState } from 'react';
import { lireOrientation } from '../../documents/identity/lireOrientation';
import type { Structure } from '../../documents/identity/Structure';
import { exporterPdf } from '../../documents/pdf/exporterPdf';
import { imprimerDocument } from '../../documents/print/imprimerDocument';
import { INVITES } from '../../model/catalogue/invites';
import type { Valeurs } from '../../model/types';
import type { OperationDistante, ResultatEcritureDistante } from '../../sharing/types';
import { CarteMessage } from '../../ui/CarteMessage';
import { messageSortie, type GenreSortie } from '../module/demandeDocument';
import { CAPACITE_MAX } from './capacitePlan';
import { CarteTablePlan } from './CarteTablePlan';
import type { InvitePlan } from './construirePlan';
import { descriptionPlan, textePlaces } from './descriptionPlan';
import { ListeInvitesPlan } from './ListeInvitesPlan';
import { ModaleChangerTable } from './ModaleChangerTable';
import { useNombreProgressif } from './useNombreProgressif';
import { usePlanTables } from './usePlanTables';
import './EcranPlanTables.css';

export interface ProprietesPlanTables {
  utilisateur: string;
  role?: string;
  /** Only the owner sets the seats per table; others see the figure. */
  peutReglerCapacite: boolean;
  modeFormation: boolean;
  structure: Structure;
  tablesExternes?: Record<string, Valeurs[]>;
  onMutationExterne?: (operation: OperationDistante) => Promise<ResultatEcritureDistante>;
  generationDonnees?: number;
  onDonneesModifiees: () => void;
}

const optionsDe = (cle: string) => INVITES.champs.find((champ) => champ.cle === cle)?.options ?? [];

/**
 * Who sits where: a card per table with its guests and seats, the guests without a table in a
 * column of their own, over-full tables in the warning colour. Guests move by drag and drop or
 * through "Changer de table".
 */
export function EcranPlanTables(p: ProprietesPlanTables) {
  const plan = usePlanTables(p);
  const [aDeplacer, setADeplacer] = useState<InvitePlan | null>(null);
  const [texteCapacite, setTexteCapacite] = useState<string | null>(null);
  const { deplacer, setMessage } = plan;

  const fiches = useMemo(() => {
    const parId = new Map<string, InvitePlan>();
    for (const table of plan.plan.tables) for (const invite of table.invites) parId.set(invite.id, invite);
    for (const invite of plan.plan.sansTable) parId.set(invite.id, invite);
    return parId;
  }, [plan.plan]);

  const deposer = useCallback(
    (id: string, table: string) => {
      const invite = fiches.get(id);
      if (invite) void deplacer(invite.fiche, table);
    },
    [fiches, deplacer],
  );

  const sortir = async (genre: GenreSortie) => {
    const orientation = lireOrientation('liste');
    const description = descriptionPlan({
      plan: plan.plan,
      ceremonie: plan.ceremonie,
      filtres: plan.filtres,
      structure: p.structure,
      orientation,
    });
    try {
      const resultat =
        genre === 'impression'
          ? await imprimerDocument(description)
          : await exporterPdf(description, `module2-plan-tables-${orientation}-${Date.now()}.pdf`);
      const issue = messageSortie(genre, orientation, { resultat });
      setMessage({ texte: issue.texte, genre: issue.ok ? 'succes' : 'erreur' });
    } catch (erreur) {
      const issue = messageSortie(genre, orientation, { erreur });
      setMessage({ texte: issue.texte, genre: 'erreur' });
    }
  };

  const { tables, sansTable } = plan.plan;
  const nombreDessine = useNombreProgressif(tables.length);
  const filtre = Boolean(plan.filtres.cote || plan.filtres.statut);
  const tableDe = (invite: InvitePlan) => String(invite.fiche['plan_table'] ?? '').trim();

  return (
    <section className="vontar-plan" data-testid="ecran-plan-tables">
      <div className="vontar-plan-haut">
        <div>
          <h2>Plan de tables</h2>
          <p className="vontar-plan-resume" data-testid="plan-resume">
            {plan.chargement
              ? 'Lecture des invités…'
              : `${tables.length} ${tables.length > 1 ? 'tables' : 'table'} · ${plan.plan.totalPlaces} places occupées` +
                (plan.plan.tablesEnExces > 0 ? ` · ${plan.plan.tablesEnExces} en dépassement` : '') +
                (plan.peutDeplacer ? '' : ' · Lecture seule')}
          </p>
        </div>
        <div className="vontar-plan-sorties">
          <button type="button" className="vontar-btn" data-testid="plan-imprimer" onClick={() => void sortir('impression')}>
            Imprimer le plan
          </button>
          <button type="button" className="vontar-btn" data-testid="plan-pdf" onClick={() => void sortir('export')}>
            Plan PDF (A4)
          </button>
        </div>
      </div>

      <div className="vontar-plan-filtres">
        <label className="vontar-champ">
          <span>Cérémonie</span>
          <select
            className="vontar-input"
            data-testid="plan-ceremonie"
            value={plan.ceremonie}
            onChange={(e) => plan.choisirCeremonie(e.target.value)}
          >
            {plan.plans.length === 0 ? <option value="">Aucune</option> : null}
            {plan.plans.map((entree) => (
              <option key={entree.code} value={entree.code}>
                {entree.code || 'Sans cérémonie'} ({entree.nombre})
              </option>
            ))}
          </select>
        </label>
        <label className="vontar-champ">
          <span>Côté / Groupe</span>
          <select
            className="vontar-input"
            data-testid="plan-filtre-cote"
            value={plan.filtres.cote}
            onChange={(e) => plan.setFiltres({ ...plan.filtres, cote: e.target.value })}
          >
            <option value="">Tous les côtés</option>
            {optionsDe('cote_famille').map((option) => (
              <option key={option} value={option}>
                {option}
              </option>
            ))}
          </select>
        </label>
        <label className="vontar-champ">
          <span>Confirmation</span>
          <select
            className="vontar-input"
            data-testid="plan-filtre-statut"
            value={plan.filtres.statut}
            onChange={(e) => plan.setFiltres({ ...plan.filtres, statut: e.target.value })}
          >
            <option value="">Tous les statuts</option>
            {optionsDe('statut').map((option) => (
              <option key={option} value={option}>
                {option}
              </option>
            ))}
          </select>
        </label>
        {p.peutReglerCapacite ? (
          <label className="vontar-champ">
            <span>Places par table</span>
            <input
              className="vontar-input"
              type="number"
              inputMode="numeric"
              min={1}
              max={CAPACITE_MAX}
              data-testid="plan-capacite"
              value={texteCapacite ?? String(plan.capacite)}
              onChange={(e) => {
                setTexteCapacite(e.target.value);
                if (plan.changerCapacite(e.target.value)) setTexteCapacite(null);
              }}
              onBlur={() => setTexteCapacite(null)}
            />
          </label>
        ) : (
          <p className="vontar-plan-capacite" data-testid="plan-capacite-texte">
            Places par table : {plan.capacite}
          </p>
        )}
      </div>

      <CarteMessage
        texte={plan.message.texte}
        genre={plan.message.genre}
        testId="message-plan"
        onFermer={() => setMessage({ texte: '', genre: 'info' })}
      />

      {!plan.chargement && tables.length === 0 && sansTable.length === 0 ? (
        <p className="vontar-plan-vide" data-testid="plan-vide">
          {filtre ? 'Aucun invité ne correspond à ces filtres.' : 'Aucun invité enregistré pour cette cérémonie.'}
        </p>
      ) : null}

      <div className="vontar-plan-corps">
        {sansTable.length > 0 ? (
          <div className="vontar-plan-colonne-sans">
            <CarteTablePlan
              titre="Sans table"
              places={`${plan.plan.placesSansTable} places à placer`}
              alerte={false}
              testId="plan-sans-table"
              peutDeplacer={plan.peutDeplacer}
              onDeposer={deposer}
              nombreLignes={sansTable.length}
            >
              <ListeInvitesPlan
                invites={sansTable}
                peutDeplacer={plan.peutDeplacer}
                enCours={plan.enCours}
                onChanger={setADeplacer}
              />
            </CarteTablePlan>
          </div>
        ) : null}
        <div className="vontar-plan-tables">
          {tables.slice(0, nombreDessine).map((table, i) => (
            <CarteTablePlan
              key={table.cle}
              titre={table.nom}
              places={textePlaces(table.places, table.capacite, table.exces)}
              alerte={table.exces > 0}
              testId={`plan-table-${i}`}
              nomCible={table.nom}
              peutDeplacer={plan.peutDeplacer}
              onDeposer={deposer}
              nombreLignes={table.invites.length}
            >
              {table.exces > 0 ? (
                <p className="vontar-plan-exces" data-testid={`plan-table-${i}-exces`}>
                  Dépassement : {table.exces} {table.exces > 1 ? 'places' : 'place'} de trop
                </p>
              ) : null}
              <ListeInvitesPlan
                invites={table.invites}
                peutDeplacer={plan.peutDeplacer}
                enCours={plan.enCours}
                onChanger={setADeplacer}
              />
            </CarteTablePlan>
          ))}
        </div>
      </div>

      {aDeplacer ? (
        <ModaleChangerTable
          invite={aDeplacer}
          tableActuelle={tableDe(aDeplacer)}
          tables={plan.nomsTables()}
          enCours={plan.enCours}
          onAnnuler={() => setADeplacer(null)}
          onDeplacer={(table) => {
            // The outcome, refusal included, shows in the screen's message card.
            setADeplacer(null);
            void deplacer(aDeplacer.fiche, table);
          }}
        />
      ) : null}
    </section>
  );
}
