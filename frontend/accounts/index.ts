/** What the rest of the front end uses of accounts, roles, sign-in and the lock. */
export { identifiantNormalise, type Compte, type RoleCompte } from './account';
export { lireComptes, tableComptes } from './accountsTable';
export { LIBELLES_ROLES, libelleRole, permissionsDe, type PermissionsRole } from './rolePermissions';
export { hacherSecret, ITERATIONS_SECRET, nouveauSel, verifierSecret } from './secretHash';
export {
  CIBLE_INITIALISATION,
  CLE_STRUCTURE,
  creerCompteProprietaire,
  MESSAGES_COMPTE_PROPRIETAIRE,
  type DemandeCompteProprietaire,
  type ResultatCompteProprietaire,
} from './ownerAccount';
export { CLE_SESSION_COMPTE, lireSessionCompte, memoriserSessionCompte, oublierSessionCompte } from './sessionAccountId';
export {
  choisirDepart,
  demarrerSession,
  deverrouillerSession,
  MESSAGE_LECTURE_COMPTES_IMPOSSIBLE,
  verrouillerSession,
  type DepartSession,
  type EtatVerrou,
  type ResultatDemarrage,
} from './sessionStart';
export {
  MESSAGE_DECONNEXION_WIFI,
  MESSAGE_WIFI_ARRIERE_PLAN,
  MESSAGE_WIFI_INACTIVITE,
  messageExpiration,
  RAISON_ARRIERE_PLAN,
  RAISON_INACTIVITE,
  RAISON_PAR_DEFAUT,
  RAISON_PIN_AU_DEMARRAGE,
  RAISON_VERROUILLAGE_MANUEL,
} from './lockReasons';
export {
  DELAI_INACTIVITE_COLLABORATEUR_MS,
  DELAI_INACTIVITE_PROPRIETAIRE_MS,
  PERIODE_VERIFICATION_MS,
  surveillerInactivite,
  type CauseExpiration,
  type Minuterie,
  type OptionsInactivite,
  type PageSurveillee,
} from './inactivityWatch';
export { MESSAGES_DEVERROUILLAGE, verifierDeverrouillage, type ResultatDeverrouillage } from './unlockCheck';
export { EcranDeverrouillage, type ProprietesEcranDeverrouillage } from './EcranDeverrouillage';
