/**
 * Drives the plan screen: reads the guests (the local store, or the owner's shared tables on a
 * collaborator's device), keeps the chosen plan, filters and capacity, and moves a guest through
 * the same writer the module workspace uses, so a move is versioned and journalled on the owner
 * device and sent as a mutation from a collaborator's.
 */
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { permissionsDe } from '../../accounts/permissionsDe';
import { INVITES } from '../../model/catalogue/invites';
import type { Valeurs } from '../../model/types';
import type { OperationDistante, ResultatEcritureDistante } from '../../sharing/types';
import { estFormation, lireFiches, lireFichesEnMemoire } from '../../store/lireFiches';
import type { GenreMessage } from '../../ui/CarteMessage';
import { ecrivainDistant } from '../module/ecrivainDistant';
import { ecrivainLocal } from '../module/ecrivainLocal';
import { ecrireCapacite, lireCapacite } from './capacitePlan';
import { AUCUN_FILTRE, construirePlan, planMemorise, type FiltresPlan } from './construirePlan';
import { invitesDuPlan, planInitial, plansCeremonies } from './plansCeremonies';
import { MESSAGES_PLAN, preparerDeplacement } from './preparerDeplacement';

export interface OptionsPlanTables {
  utilisateur: string;
  role?: string;
  modeFormation: boolean;
  tablesExternes?: Record<string, Valeurs[]>;
  onMutationExterne?: (operation: OperationDistante) => Promise<ResultatEcritureDistante>;
  generationDonnees?: number;
  onDonneesModifiees: () => void;
}

export function usePlanTables(o: OptionsPlanTables) {
  const { modeFormation } = o;
  const distant = o.tablesExternes !== undefined && o.onMutationExterne !== undefined && !modeFormation;
  const externes = distant ? o.tablesExternes : undefined;
  const mutation = distant ? o.onMutationExterne : undefined;
  const permissions = useMemo(() => permissionsDe(o.role), [o.role]);
  const ecrivain = useMemo(
    () => (mutation ? ecrivainDistant(mutation) : ecrivainLocal(o.utilisateur, modeFormation)),
    [mutation, o.utilisateur, modeFormation],
  );

  // The guests held in memory show at the first frame; the read that follows checks them.
  const [lus, setLus] = useState<Valeurs[] | null>(() =>
    externes
      ? (externes[INVITES.table] ?? []).filter((fiche) => !estFormation(fiche))
      : (lireFichesEnMemoire(INVITES.table, modeFormation) ?? null),
  );
  const [voulu, setVoulu] = useState<string | undefined>(undefined);
  const [filtres, setFiltres] = useState<FiltresPlan>(AUCUN_FILTRE);
  const [message, setMessage] = useState<{ texte: string; genre: GenreMessage }>({ texte: '', genre: 'info' });
  const [enCours, setEnCours] = useState(false);
  const derniere = useRef(0);

  const charger = useCallback(async () => {
    const numero = ++derniere.current;
    try {
      const fiches = externes
        ? (externes[INVITES.table] ?? []).filter((fiche) => !estFormation(fiche))
        : await lireFiches(INVITES.table, modeFormation);
      if (numero === derniere.current) setLus(fiches);
    } catch {
      if (numero === derniere.current) {
        setLus((avant) => avant ?? []);
        setMessage({ texte: 'Les invités n’ont pas pu être lus. Revenez sur cet écran dans un instant.', genre: 'erreur' });
      }
    }
  }, [externes, modeFormation]);

  const generation = o.generationDonnees;
  useEffect(() => {
    void charger();
  }, [charger, generation]);

  const invites = useMemo(() => lus ?? [], [lus]);
  const plans = useMemo(() => plansCeremonies(invites), [invites]);
  const ceremonie = planInitial(plans, voulu);
  const [capacites, setCapacites] = useState<Record<string, number>>({});
  const capacite = capacites[ceremonie] ?? lireCapacite(ceremonie);
  const duPlan = useMemo(() => invitesDuPlan(invites, ceremonie), [invites, ceremonie]);
  const plan = useMemo(() => planMemorise(duPlan, capacite, filtres), [duPlan, capacite, filtres]);
  // Every table of the ceremony, whatever the filters, is a place a guest can go; asked for only
  // when a move is chosen, it costs the plan's first frame nothing.
  const nomsTables = useCallback(() => construirePlan(duPlan, capacite).tables.map((t) => t.nom), [duPlan, capacite]);

  const rappel = useRef(o.onDonneesModifiees);
  useEffect(() => {
    rappel.current = o.onDonneesModifiees;
  });

  const deplacer = useCallback(
    async (fiche: Valeurs, table: string): Promise<boolean> => {
      const preparation = preparerDeplacement(INVITES, fiche, table, permissions);
      if (preparation.genre === 'refus') {
        setMessage({ texte: preparation.message, genre: 'erreur' });
        return false;
      }
      setEnCours(true);
      try {
        const resultat = await ecrivain.enregistrer(INVITES.table, preparation.fiche, preparation.versionBase);
        if (!resultat.ok) {
          setMessage({ texte: resultat.message || MESSAGES_PLAN.echec, genre: 'erreur' });
          return false;
        }
        setMessage({ texte: resultat.message || preparation.message, genre: 'succes' });
        await charger();
        rappel.current();
        return true;
      } finally {
        setEnCours(false);
      }
    },
    [charger, ecrivain, permissions],
  );

  return {
    chargement: lus === null,
    peutDeplacer: permissions.peutEcrire,
    plans,
    ceremonie,
    choisirCeremonie: setVoulu,
    filtres,
    setFiltres,
    capacite,
    changerCapacite: (valeur: string) => {
      const retenue = ecrireCapacite(ceremonie, valeur);
      if (retenue !== undefined) setCapacites((avant) => ({ ...avant, [ceremonie]: retenue }));
      return retenue !== undefined;
    },
    plan,
    nomsTables,
    message,
    setMessage,
    enCours,
    deplacer,
  };
}
