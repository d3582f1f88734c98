/**
 * The owner's mutation pull: take the collaborators' changes from the sharing server, keep them
 * in the inbox, write them through the record store, then hand the server a fresh snapshot.
 *
 * The cycle runs every 2 s. A snapshot of a big wedding is megabytes of JSON, so one is built
 * and published after a pull only when something changed since the last one: changes were
 * applied, the page reported a change of its own (`marquerAPublier`), or 30 s went by.
 */
import type { Compte } from '../../accounts/Compte';
import { lireComptes, tableComptes } from '../../accounts/tableComptes';
import type { Invitation } from '../../accounts/invitations/Invitation';
import { ecrireInvitations, lireInvitations } from '../../accounts/invitations/listeInvitations';
import { publierInstantane, tirerMutations } from '../../host/demarrerPartage';
import { hotePresent } from '../../host/hotePresent';
import { porteeGlobale, type Portee } from '../../host/porteeGlobale';
import { moduleParTable } from '../../model/catalogue/catalogue';
import { base } from '../../store/base';
import { enregistrerFiche, supprimerFiches } from '../../store/enregistrerFiche';
import { verifierFiche } from '../../store/verifierFiche';
import type { MutationTiree, SessionWifi } from '../types';
import { boiteReception } from './boiteReception';
import { construireInstantane, type MemoirePartage } from './construireInstantane';
import { comptesAPrendre, invitationsFusionnees } from './fusionnerTirage';
import { noterOperationAppliquee, operationDejaAppliquee, oublierAnciennesOperations } from './operationsAppliquees';
import { noterRefusWifi, refusDe, type RefusWifi } from './refusWifi';

/** Longest time between two publications while sharing runs, even with nothing marked. */
export const INTERVALLE_PUBLICATION_MS = 30000;

const AUTEUR_PAR_DEFAUT = 'collab_wifi';

export interface RappelsPartage {
  /** The invitations and identity held in memory, used when none is stored. */
  memoire(): MemoirePartage;
  /** The accounts after a collaborator changed one (a first access sets its own secrets). */
  surComptes?(comptes: Compte[]): void;
  surInvitations?(invitations: Invitation[]): void;
  surServeur?(sessions: SessionWifi[], revision: number): void;
  /** Collaborator changes were written: the shell recounts and reloads. */
  surChangements?(nombre: number): void;
  /** Collaborator changes were refused by the record check (kept in the list of refusals). */
  surRefus?(refus: RefusWifi[]): void;
}

const estObjet = (valeur: unknown): valeur is Record<string, unknown> =>
  typeof valeur === 'object' && valeur !== null && !Array.isArray(valeur);

type Issue = 'appliquee' | 'ignoree' | RefusWifi;

/**
 * Applies one waiting mutation: 'ignoree' when it cannot be applied at all (and so is dropped),
 * a refusal when its record fails the check against its module (kept out of the store).
 */
async function appliquerMutation(mutation: unknown): Promise<Issue> {
  if (!estObjet(mutation)) return 'ignoree';
  const { type, table, record, id, utilisateur } = mutation as Partial<MutationTiree>;
  const definition = typeof table === 'string' ? moduleParTable(table) : undefined;
  if (!definition) return 'ignoree';
  const auteur = typeof utilisateur === 'string' && utilisateur !== '' ? utilisateur : AUTEUR_PAR_DEFAUT;
  if (type === 'upsert' && estObjet(record)) {
    const verification = verifierFiche(definition, record);
    if (!verification.ok) return refusDe(mutation as Partial<MutationTiree>, verification.raisons);
    // The server's copy carries its own envelope; the store sets version and times itself, and a
    // repeated `op_uuid` (a row applied before the page closed) leaves the record as it is.
    // Sample and training flags are this device's own: a collaborator's change is neither, so an
    // edited sample becomes a real record, as it does when the owner edits it.
    await enregistrerFiche(definition.table, { ...verification.fiche, est_exemple: false, est_formation: false }, auteur, false);
    return 'appliquee';
  }
  if (type === 'delete' && typeof id === 'string' && id !== '') {
    await supprimerFiches(definition.table, [id], auteur);
    return 'appliquee';
  }
  return 'ignoree';
}

/** What a run of the inbox did: changes written, and changes refused by the check. */
export interface BilanBoite {
  appliques: number;
  refus: RefusWifi[];
}

let fileBoite: Promise<unknown> = Promise.resolve();

/**
 * Applies the waiting rows in key order, removing each once written. A row whose write fails
 * stays, and the run stops there so later changes do not overtake it; the next run retries.
 * A refused row leaves the inbox for the list of refusals, in one transaction, so it is never
 * dropped unseen. Runs one at a time (a start-up run and a pull may ask together).
 */
export function appliquerBoite(): Promise<BilanBoite> {
  const execution = fileBoite.then(async () => {
    const bilan: BilanBoite = { appliques: 0, refus: [] };
    for (const { cle, valeur } of await boiteReception.lire()) {
      const op = estObjet(valeur) && typeof valeur.op_uuid === 'string' && valeur.op_uuid !== '' ? valeur.op_uuid : null;
      let issue: Issue;
      try {
        // Handed over a second time (its pull was not confirmed before a restart): already done.
        issue = op !== null && (await operationDejaAppliquee(op)) ? 'ignoree' : await appliquerMutation(valeur);
      } catch {
        break;
      }
      await base.transaction('rw', base.meta, async () => {
        if (typeof issue === 'object') await noterRefusWifi(issue);
        if (op !== null && issue !== 'ignoree') await noterOperationAppliquee(op);
        await boiteReception.retirer(cle);
      });
      if (typeof issue === 'object') bilan.refus.push(issue);
      else if (issue === 'appliquee') bilan.appliques++;
    }
    await oublierAnciennesOperations().catch(() => undefined);
    return bilan;
  });
  fileBoite = execution.catch(() => undefined);
  return execution;
}

/**
 * Keeps what a pull returned before using any of it, in one transaction: the mutations go to the
 * inbox, and what the server changed in the accounts and invitations is merged into the stored
 * ones, read in the same transaction so that a change the owner made meanwhile is kept. The server
 * hands each over once, and its next snapshot from this device would otherwise undo them.
 * Answers the merged invitation list, or null when the pull brought none.
 */
async function garderTirage(
  mutations: unknown[],
  comptes: unknown[] | null,
  invitations: unknown[] | null,
): Promise<{ comptes: number; invitations: Invitation[] | null }> {
  return base.transaction('rw', [base.meta, tableComptes()], async () => {
    await boiteReception.deposer(mutations);
    const aPrendre = comptes ? comptesAPrendre(await tableComptes().toArray(), comptes) : [];
    if (aPrendre.length > 0) await tableComptes().bulkPut(aPrendre);
    if (!invitations) return { comptes: aPrendre.length, invitations: null };
    const fusionnees = invitationsFusionnees(await lireInvitations(), invitations);
    await ecrireInvitations(fusionnees);
    return { comptes: aPrendre.length, invitations: fusionnees };
  });
}

export interface OptionsCycle {
  portee?: Portee;
  /** The clock of the 30 s rule. */
  maintenant?: () => number;
}

export function creerCyclePartage({ portee = porteeGlobale(), maintenant = Date.now }: OptionsCycle = {}) {
  let enCours = false;
  let aPublier = true;
  // What the last pull handed over and the inbox now keeps: confirmed to the host with the next
  // pull, which then stops handing it over. Until then (a restart of the page or of the host) the
  // host hands it over again, and the inbox recognises it by its `op_uuid`.
  let aConfirmer: string[] = [];
  let dernierePublication = Number.NEGATIVE_INFINITY;

  return {
    /** The page changed something the collaborators should see: the next pull publishes. */
    marquerAPublier(): void {
      aPublier = true;
    },

    /** One pull; does nothing while another runs or without a host. Never rejects. */
    async tirerEtAppliquer(rappels: RappelsPartage): Promise<void> {
      if (enCours || !hotePresent(portee)) return;
      enCours = true;
      try {
        const tirage = await tirerMutations(portee, aConfirmer);
        aConfirmer = [];
        const mutations = Array.isArray(tirage.mutations) ? tirage.mutations : [];
        const comptesServeur = Array.isArray(tirage.comptes_maj) ? (tirage.comptes_maj as unknown[]) : null;
        const invitationsServeur = Array.isArray(tirage.invitations_maj) ? (tirage.invitations_maj as unknown[]) : null;
        const garde = await garderTirage(mutations, comptesServeur, invitationsServeur);
        aConfirmer = mutations.flatMap((m) => (estObjet(m) && typeof m.op_uuid === 'string' ? [m.op_uuid] : []));
        // The server's copy of the team may lack what the owner changed since: publish ours again.
        if (comptesServeur || invitationsServeur) aPublier = true;

        // Leftovers of an earlier run come first: their keys are older.
        const { appliques: nombre, refus } = await appliquerBoite();
        if (refus.length > 0) rappels.surRefus?.(refus);
        if (garde.comptes > 0) rappels.surComptes?.(await lireComptes());
        if (garde.invitations) rappels.surInvitations?.(garde.invitations);
        rappels.surServeur?.(
          Array.isArray(tirage.sessions) ? (tirage.sessions as SessionWifi[]) : [],
          Number(tirage.revision) || 0,
        );
        if (nombre > 0) {
          aPublier = true;
          rappels.surChangements?.(nombre);
        }

        if (aPublier || maintenant() - dernierePublication >= INTERVALLE_PUBLICATION_MS) {
          // Cleared before building: a change marked meanwhile is published by the next pull.
          aPublier = false;
          try {
            await publierInstantane(await construireInstantane(rappels.memoire()), portee);
            dernierePublication = maintenant();
          } catch (erreur) {
            aPublier = true;
            throw erreur;
          }
        }
      } catch {
        // A failed pull or publication is retried by the next tick.
      } finally {
        enCours = false;
      }
    },
  };
}

const cycle = creerCyclePartage();

export const tirerEtAppliquer = cycle.tirerEtAppliquer;
export const marquerAPublier = cycle.marquerAPublier;
