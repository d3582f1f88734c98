/**
 * The plans a guest list holds: one per ceremony code (`code_ceremonie`), since two ceremonies
 * may each have their own "Table 01". Guests with no ceremony make a plan of their own.
 */
import type { Valeurs } from '../../model/types';

export const PLAN_SANS_CEREMONIE = '';

export interface EntreePlan {
  code: string;
  nombre: number;
}

const ordre = new Intl.Collator('fr', { numeric: true, sensitivity: 'base' });

export function codePlan(fiche: Valeurs): string {
  const code = fiche['code_ceremonie'];
  return typeof code === 'string' ? code.trim() : PLAN_SANS_CEREMONIE;
}

/** Ceremony codes in name order, each with its number of guests. */
export function plansCeremonies(invites: readonly Valeurs[]): EntreePlan[] {
  const nombres = new Map<string, number>();
  for (const fiche of invites) nombres.set(codePlan(fiche), (nombres.get(codePlan(fiche)) ?? 0) + 1);
  return [...nombres].map(([code, nombre]) => ({ code, nombre })).sort((a, b) => ordre.compare(a.code, b.code));
}

/** The plan shown first: the one asked for when it still exists, else the one with most guests. */
export function planInitial(plans: readonly EntreePlan[], voulu?: string): string {
  if (voulu !== undefined && plans.some((plan) => plan.code === voulu)) return voulu;
  let choisi: EntreePlan | undefined;
  for (const plan of plans) if (!choisi || plan.nombre > choisi.nombre) choisi = plan;
  return choisi?.code ?? PLAN_SANS_CEREMONIE;
}

export function invitesDuPlan(invites: readonly Valeurs[], code: string): Valeurs[] {
  return invites.filter((fiche) => codePlan(fiche) === code);
}
