/**
 * What each role may do, and how a role is named on screen. Any role this build does not
 * know (a missing field, a typo, a role from a newer version) gets the reader's rights:
 * failing closed is the only safe reading of an unknown value.
 */
import type { RoleCompte } from './Compte';

export interface PermissionsRole {
  peutEcrire: boolean;
  peutSupprimer: boolean;
  peutGererEquipe: boolean;
  peutGererParametres: boolean;
  peutVoirAudit: boolean;
}

const AUCUNE: PermissionsRole = Object.freeze({
  peutEcrire: false,
  peutSupprimer: false,
  peutGererEquipe: false,
  peutGererParametres: false,
  peutVoirAudit: false,
});

const PERMISSIONS: Readonly<Record<RoleCompte, PermissionsRole>> = {
  proprietaire: { peutEcrire: true, peutSupprimer: true, peutGererEquipe: true, peutGererParametres: true, peutVoirAudit: true },
  gestionnaire: {
    peutEcrire: true,
    peutSupprimer: true,
    peutGererEquipe: false,
    peutGererParametres: false,
    peutVoirAudit: true,
  },
  operateur: { peutEcrire: true, peutSupprimer: false, peutGererEquipe: false, peutGererParametres: false, peutVoirAudit: false },
  lecteur: AUCUNE,
};

export const LIBELLES_ROLES: Readonly<Record<RoleCompte, string>> = {
  proprietaire: 'Propriétaire',
  gestionnaire: 'Gestionnaire',
  operateur: 'Opérateur',
  lecteur: 'Lecteur',
};

function roleConnu(role: unknown): RoleCompte {
  return typeof role === 'string' && Object.hasOwn(PERMISSIONS, role) ? (role as RoleCompte) : 'lecteur';
}

/** The five permissions of a role; with no account (`null`/`undefined`) every one is false. */
export function permissionsDe(role: string | null | undefined): PermissionsRole {
  if (role === null || role === undefined) return { ...AUCUNE };
  return { ...PERMISSIONS[roleConnu(role)] };
}

/** The label shown in lists, chips and headers. */
export function libelleRole(role: string | null | undefined): string {
  return LIBELLES_ROLES[roleConnu(role)];
}
