/**
 * What the shell reads before it shows anything on the owner device: accounts and session,
 * the organisation identity and the record counts. Any read that fails stops the start with a
 * sentence the user can act on, instead of leaving the loading text on screen.
 */
import type { Compte } from '../accounts/Compte';
import { demarrerSession } from '../accounts/demarrerSession';
import type { Structure } from '../documents/identity/Structure';
import { lireStructure } from '../documents/identity/enregistrerStructure';
import type { Invitation } from '../accounts/invitations/Invitation';
import { lireInvitations } from '../accounts/invitations/listeInvitations';
import { etatPartage } from '../host/demarrerPartage';
import { hotePresent } from '../host/hotePresent';
import { statutParDefaut, type StatutServeur } from '../host/StatutServeur';
import { compterFichesLocales, type ComptesFiches } from './compterFichesLocales';

export interface DepartPoste {
  comptes: Compte[];
  compteCourant: Compte | null;
  verrouille: boolean;
  raisonVerrouillage: string;
  structure: Structure;
  comptesFiches: ComptesFiches;
  invitations: Invitation[];
  /** The sharing server may still run after a reload of the page. */
  statutServeur: StatutServeur;
}

export type ResultatDepart = { ok: true; depart: DepartPoste } | { ok: false; message: string };

export const MESSAGE_BASE_ILLISIBLE =
  "Les données locales de cet appareil n'ont pas pu être ouvertes. Fermez puis rouvrez l'application ; si le problème persiste, vérifiez l'espace disque disponible. Aucune donnée n'a été effacée.";

export async function demarrerPoste(): Promise<ResultatDepart> {
  const session = await demarrerSession();
  if (!session.ok) return { ok: false, message: session.message };
  try {
    const [structure, comptesFiches, invitations, statutServeur] = await Promise.all([
      lireStructure(),
      compterFichesLocales(),
      lireInvitations(),
      hotePresent() ? etatPartage() : Promise.resolve(statutParDefaut()),
    ]);
    return {
      ok: true,
      depart: {
        comptes: session.comptes,
        compteCourant: session.etat === 'assistant' ? null : session.compte,
        verrouille: session.etat === 'verrouille',
        raisonVerrouillage: session.etat === 'verrouille' ? session.raison : '',
        structure,
        comptesFiches,
        invitations,
        statutServeur,
      },
    };
  } catch {
    return { ok: false, message: MESSAGE_BASE_ILLISIBLE };
  }
}

/** The page served to collaborators by the sharing server carries this marker. */
export function estPageCollaborateur(doc: Pick<Document, 'querySelector'> = document): boolean {
  return doc.querySelector('meta[name="vontar-wifi-host"][content="1"]') !== null;
}
