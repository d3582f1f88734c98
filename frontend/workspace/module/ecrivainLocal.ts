/**
 * Where the workspace's writes go. On the owner device they go to the local record store; a
 * collaborator's device sends them to the owner instead, behind the same two calls, so the
 * workspace never knows which one it talks to.
 */
import type { Valeurs } from '../../model/types';
import { enregistrerFiche, supprimerFiches } from '../../store/enregistrerFiche';
import { MESSAGES_ESPACE } from './preparerEnregistrement';

export interface ResultatEcriture {
  ok: boolean;
  /** The record as written, on success. */
  fiche?: Valeurs;
  /** The writer's own message, which replaces the workspace's default text. */
  message?: string;
  /** The owner holds a newer version: the form is abandoned. */
  conflit?: boolean;
  /** Ids a deletion removed, even when it stopped on a later one. */
  supprimes?: readonly string[];
}

export interface EcrivainFiches {
  /** `versionBase`: the version the edit started from, 0 for a new record. */
  enregistrer(table: string, fiche: Valeurs, versionBase: number): Promise<ResultatEcriture>;
  supprimer(table: string, ids: readonly string[]): Promise<ResultatEcriture>;
}

/** Writes through the local record store as `utilisateur`, in training mode or not. */
export function ecrivainLocal(utilisateur: string, modeFormation: boolean): EcrivainFiches {
  return {
    async enregistrer(table, fiche) {
      try {
        return { ok: true, fiche: await enregistrerFiche(table, fiche, utilisateur, modeFormation) };
      } catch {
        return { ok: false };
      }
    },
    async supprimer(table, ids) {
      try {
        await supprimerFiches(table, ids, utilisateur);
        return { ok: true };
      } catch {
        return { ok: false, message: MESSAGES_ESPACE.echecSuppressionLocale };
      }
    },
  };
}
