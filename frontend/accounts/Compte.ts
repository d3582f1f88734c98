/**
 * The account record of the `comptes` store. Accounts carry no record envelope: they are
 * written whole, replacing the previous copy, and never deleted. Secrets exist only as
 * PBKDF2 hashes sharing the account's one salt.
 */

export type RoleCompte = 'proprietaire' | 'gestionnaire' | 'operateur' | 'lecteur';

export interface Compte {
  id: string;
  /** Sign-in name; compared case-insensitively everywhere. */
  identifiant: string;
  nom_affiche: string;
  nom_complet: string;
  /** Kept as stored: an unknown or missing role reads as `lecteur` through the permission rule. */
  role: RoleCompte | string;
  /** 32 lower-case hex digits. */
  sel_hex: string;
  /** 64 lower-case hex digits. */
  pin_hash_hex: string;
  /** Collaborators only. */
  mot_de_passe_hash_hex?: string;
  actif: boolean;
  /** Collaborators only: true until the first Wi-Fi sign-in replaced the initial secrets. */
  premier_acces?: boolean;
  /** Collaborators only. */
  telephone_whatsapp?: string;
  cree_le: string;
}

/** The comparison form of an identifiant: trimmed, lower case. */
export function identifiantNormalise(identifiant: string): string {
  return identifiant.trim().toLowerCase();
}
