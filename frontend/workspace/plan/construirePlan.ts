/**
 * The table plan of one ceremony, built from the guest records: one table per distinct
 * `plan_table` (spaces and case do not split a table: "Table 2 " and "table 2" are one), the
 * seats each takes, the excess over the plan's capacity, and the guests without a table.
 *
 * Filters choose which guests are listed; the seats and the excess always count every guest of
 * the table, so a filter never hides an over-full table's true figure. With a filter on, a table
 * with no guest left to list is not shown.
 */
import type { Valeurs } from '../../model/types';
import { estDecline, placesDemandees, placesInvite } from './placesInvite';

export interface InvitePlan {
  id: string;
  nom: string;
  cote: string;
  statut: string;
  /** Seats asked for (shown even for a declined guest). */
  places: number;
  decline: boolean;
  fiche: Valeurs;
}

export interface TablePlan {
  /** The grouping key (see `cleTable`). */
  cle: string;
  /** The name as first written among the table's guests. */
  nom: string;
  places: number;
  capacite: number;
  /** Seats beyond the capacity, 0 when within. */
  exces: number;
  /** The guests to list, after the filters. */
  invites: InvitePlan[];
  /** Every guest of the table, filters or not. */
  nombreInvites: number;
}

export interface FiltresPlan {
  /** `cote_famille` to keep; empty keeps all. */
  cote: string;
  /** `statut` to keep; empty keeps all. */
  statut: string;
}

export interface Plan {
  tables: TablePlan[];
  sansTable: InvitePlan[];
  /** Seats of the guests without a table. */
  placesSansTable: number;
  totalPlaces: number;
  tablesEnExces: number;
}

export const AUCUN_FILTRE: FiltresPlan = Object.freeze({ cote: '', statut: '' });

function texte(valeur: unknown): string {
  return typeof valeur === 'string' ? valeur.trim() : typeof valeur === 'number' ? String(valeur) : '';
}

/** Keys of the table names met so far: a plan has a few hundred names for thousands of guests. */
const clesTables = new Map<string, string>();

/** The key two spellings of one table share: trimmed, inner spaces collapsed, lower case. */
export function cleTable(nom: unknown): string {
  if (typeof nom !== 'string') return texte(nom).replace(/\s+/g, ' ').toLocaleLowerCase('fr');
  let cle = clesTables.get(nom);
  if (cle === undefined) {
    cle = texte(nom).replace(/\s+/g, ' ').toLocaleLowerCase('fr');
    // Bounded: names typed once and renamed since must not pile up for the life of the page.
    if (clesTables.size > 10_000) clesTables.clear();
    clesTables.set(nom, cle);
  }
  return cle;
}

function garder(invite: InvitePlan, filtres: FiltresPlan): boolean {
  return (!filtres.cote || invite.cote === filtres.cote) && (!filtres.statut || invite.statut === filtres.statut);
}

// Records are frozen and kept in memory between visits: each one's plan entry is made once.
const parFiche = new WeakMap<Valeurs, InvitePlan>();

export function invitePlan(fiche: Valeurs): InvitePlan {
  let invite = parFiche.get(fiche);
  if (!invite) {
    invite = nouvelInvitePlan(fiche);
    if (Object.isFrozen(fiche)) parFiche.set(fiche, invite);
  }
  return invite;
}

function nouvelInvitePlan(fiche: Valeurs): InvitePlan {
  return {
    id: String(fiche['id'] ?? ''),
    nom: texte(fiche['nom_invite']) || texte(fiche['reference_invite']) || 'Invité sans nom',
    cote: texte(fiche['cote_famille']),
    statut: texte(fiche['statut']),
    places: placesDemandees(fiche),
    decline: estDecline(fiche),
    fiche,
  };
}

const ordreNoms = new Intl.Collator('fr', { numeric: true, sensitivity: 'base' });

/** The last plan built, and what it was built from. */
let dernier: { invites: readonly Valeurs[]; capacite: number; filtres: FiltresPlan; plan: Plan } | null = null;

const memesFiches = (a: readonly Valeurs[], b: readonly Valeurs[]) =>
  a.length === b.length && a.every((fiche, i) => fiche === b[i]);

/**
 * `construirePlan`, or the plan last built when it was built from the same record objects with
 * the same capacity and filters: opening the plan again, with nothing written since, builds nothing.
 * The plan returned must not be changed.
 */
export function planMemorise(invites: readonly Valeurs[], capacite: number, filtres: FiltresPlan = AUCUN_FILTRE): Plan {
  if (
    dernier &&
    dernier.capacite === capacite &&
    dernier.filtres.cote === filtres.cote &&
    dernier.filtres.statut === filtres.statut &&
    memesFiches(dernier.invites, invites)
  )
    return dernier.plan;
  const plan = construirePlan(invites, capacite, filtres);
  dernier = { invites: [...invites], capacite, filtres: { ...filtres }, plan };
  return plan;
}

export function construirePlan(invites: readonly Valeurs[], capacite: number, filtres: FiltresPlan = AUCUN_FILTRE): Plan {
  const parCle = new Map<string, TablePlan>();
  const sansTable: InvitePlan[] = [];
  let placesSansTable = 0;
  let totalPlaces = 0;
  const filtre = Boolean(filtres.cote || filtres.statut);

  for (const fiche of invites) {
    const invite = invitePlan(fiche);
    const places = placesInvite(fiche);
    totalPlaces += places;
    const cle = cleTable(fiche['plan_table']);
    if (!cle) {
      placesSansTable += places;
      if (garder(invite, filtres)) sansTable.push(invite);
      continue;
    }
    let table = parCle.get(cle);
    if (!table) {
      table = {
        cle,
        nom: texte(fiche['plan_table']).replace(/\s+/g, ' '),
        places: 0,
        capacite,
        exces: 0,
        invites: [],
        nombreInvites: 0,
      };
      parCle.set(cle, table);
    }
    table.places += places;
    table.nombreInvites += 1;
    if (garder(invite, filtres)) table.invites.push(invite);
  }

  const tables = [...parCle.values()]
    .filter((table) => !filtre || table.invites.length > 0)
    .sort((a, b) => ordreNoms.compare(a.nom, b.nom));
  for (const table of tables) {
    table.exces = Math.max(0, table.places - capacite);
    table.invites.sort((a, b) => ordreNoms.compare(a.nom, b.nom));
  }
  sansTable.sort((a, b) => ordreNoms.compare(a.nom, b.nom));
  return { tables, sansTable, placesSansTable, totalPlaces, tablesEnExces: tables.filter((t) => t.exces > 0).length };
}
