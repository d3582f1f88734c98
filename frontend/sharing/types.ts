/**
 * The sharing formats as the front end reads and writes them: what the owner hands the sharing
 * server, what a collaborator sends it, what a pull returns, and what a conflict holds.
 */
import type { Compte } from '../accounts/Compte';
import type { Invitation } from '../accounts/invitations/Invitation';
import type { Structure } from '../documents/identity/Structure';
import type { Valeurs } from '../model/types';
import type { Tombstone } from '../store/fusionnerTombstones';

/** The owner's data as the sharing server holds it. */
export interface Instantane {
  app_nom: string;
  app_version: string;
  identifiant_paquet: string;
  structure: Structure;
  comptes: Compte[];
  invitations: Invitation[];
  /** Store name → every record of that module except training records. */
  tables: Record<string, Valeurs[]>;
  tombstones: Tombstone[];
}

/** One change of a collaborator, as the workspace asks for it. */
export type OperationDistante =
  { type: 'upsert'; table: string; record: Valeurs; base_version?: number } | { type: 'delete'; table: string; id: string };

/** A mutation request as it goes to `/api/wifi/mutate` and waits in the offline queue. */
export interface RequeteMutation {
  op_uuid: string;
  type: 'upsert' | 'delete';
  table: string;
  record?: Valeurs;
  id?: string;
  base_version?: number;
  force?: boolean;
  cree_le: string;
}

/** A change the owner pulls from the server, oldest first. */
export interface MutationTiree {
  op_uuid: string;
  type: 'upsert' | 'delete' | string;
  table: string;
  record?: Valeurs;
  id?: string;
  utilisateur?: string;
}

/** A collaborator's session as the server reports it; `token` is the digest the host keeps. */
export interface SessionWifi {
  token: string;
  compte_id: string;
  identifiant: string;
  nom_complet: string;
  role: string;
  device_label: string;
  cree_le_ms: number;
  expire_le_ms: number;
  derniere_activite_ms?: number;
  revoquee: boolean;
}

/** The answer of a remote write, read by the workspace. */
export interface ResultatEcritureDistante {
  ok: boolean;
  record?: Valeurs;
  message?: string;
  horsLigne?: boolean;
  conflit?: boolean;
}

/** A record edited on two devices, waiting for a person to choose a version. */
export interface Conflit {
  id: string;
  table: string;
  local: Valeurs;
  distant: Valeurs;
  source: 'wifi' | 'paquet';
}

/** A synchronisation package file. */
export interface PaquetSync {
  version_format: number;
  appareil_emetteur: string;
  genere_le: string;
  tables: Record<string, Valeurs[]>;
  tombstones: Tombstone[];
}
