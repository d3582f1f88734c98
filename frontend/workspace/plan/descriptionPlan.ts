/**
 * The A4 table plan: one card per table as shown on screen (filters included), with its seats
 * against the capacity, and a last card for the guests without a table. It goes through the
 * document pipeline like every other document: same header, footer, PDF and print page.
 */
import type { Orientation } from '../../documents/identity/lireOrientation';
import type { Structure } from '../../documents/identity/Structure';
import type { CarteDocument, DescriptionDocument } from '../../documents/model/DescriptionDocument';
import { dateDuJour } from '../../model/validerDate';
import type { FiltresPlan, InvitePlan, Plan } from './construirePlan';

export const TITRE_PLAN = 'Plan de tables';

export function textePlaces(places: number, capacite: number, exces: number): string {
  return `${places} / ${capacite} places${exces > 0 ? ` (+${exces})` : ''}`;
}

function ligneInvite(invite: InvitePlan): string {
  if (invite.decline) return `${invite.nom} · décliné`;
  return `${invite.nom} · ${invite.places} ${invite.places > 1 ? 'places' : 'place'}`;
}

export function titrePlan(ceremonie: string, filtres: FiltresPlan): string {
  return [TITRE_PLAN, ceremonie, filtres.cote, filtres.statut].filter(Boolean).join(' — ');
}

export function descriptionPlan(p: {
  plan: Plan;
  ceremonie: string;
  filtres: FiltresPlan;
  structure: Structure;
  orientation: Orientation;
  aujourdhui?: string;
}): DescriptionDocument {
  const cartes: CarteDocument[] = p.plan.tables.map((table) => ({
    titre: table.nom,
    resume: textePlaces(table.places, table.capacite, table.exces),
    lignes: table.invites.map(ligneInvite),
    alerte: table.exces > 0,
  }));
  if (p.plan.sansTable.length > 0)
    cartes.push({
      titre: 'Sans table',
      resume: `${p.plan.placesSansTable} places`,
      lignes: p.plan.sansTable.map(ligneInvite),
      alerte: false,
    });
  return {
    typeDocument: 'liste',
    titre: titrePlan(p.ceremonie, p.filtres),
    dateDocument: p.aujourdhui ?? dateDuJour(),
    structure: p.structure,
    entetes: [],
    lignes: [],
    alignements: [],
    signable: false,
    orientation: p.orientation,
    cartes,
  };
}
