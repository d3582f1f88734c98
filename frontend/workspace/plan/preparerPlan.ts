/**
 * Builds, in the background, the plan the table plan screen opens with (the ceremony with most
 * guests, its capacity, no filter) from the guests held in memory, so that opening the plan finds
 * it built (see `planMemorise`). It changes nothing the screen shows: the screen builds the same
 * plan itself when this has not run, or when anything changed since.
 */
import { INVITES } from '../../model/catalogue/invites';
import { lireFichesEnMemoire } from '../../store/lireFiches';
import { lireCapacite } from './capacitePlan';
import { planMemorise } from './construirePlan';
import { invitesDuPlan, planInitial, plansCeremonies } from './plansCeremonies';

export function preparerPlan(): void {
  const invites = lireFichesEnMemoire(INVITES.table, false);
  if (!invites) return;
  const ceremonie = planInitial(plansCeremonies(invites));
  planMemorise(invitesDuPlan(invites, ceremonie), lireCapacite(ceremonie));
}
