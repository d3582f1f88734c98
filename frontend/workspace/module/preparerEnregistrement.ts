/**
 * The workspace's write rules, apart from any screen: who may create, edit or delete, the texts
 * of each refusal and outcome, and the shape a record has when it leaves the form for the store.
 */

import type { PermissionsRole } from '../../accounts/permissionsDe';
import type { DefinitionModule, Valeurs } from '../../model/types';
import { valeursCourantes } from '../form/valeursCourantes';
import { verifierEnregistrement, type ErreursFormulaire } from '../form/verifierEnregistrement';

export const MESSAGES_ESPACE = {
  refusCreation: "Rôle Lecteur : la création d'enregistrements n'est pas autorisée.",
  refusModification: "Rôle Lecteur : la modification n'est pas autorisée.",
  refusEnregistrement: 'Rôle Lecteur : enregistrement refusé (lecture seule).',
  refusSuppression: "Votre rôle ne permet pas la suppression d'enregistrements.",
  echecEnregistrement: 'Enregistrement non appliqué.',
  modificationsEnregistrees: 'Modifications enregistrées.',
  ficheCreee: 'Enregistrement créé avec succès.',
  echecSuppressionLocale: 'Suppression impossible : la base locale a refusé l’opération. Réessayez.',
} as const;

export type ActionEcriture = 'creation' | 'modification' | 'enregistrement' | 'suppression';

/** The refusal text of an action the role may not take, or null when it may. */
export function refusEcriture(action: ActionEcriture, permissions: PermissionsRole): string | null {
  switch (action) {
    case 'creation':
      return permissions.peutEcrire ? null : MESSAGES_ESPACE.refusCreation;
    case 'modification':
      return permissions.peutEcrire ? null : MESSAGES_ESPACE.refusModification;
    case 'enregistrement':
      return permissions.peutEcrire ? null : MESSAGES_ESPACE.refusEnregistrement;
    case 'suppression':
      return permissions.peutSupprimer ? null : MESSAGES_ESPACE.refusSuppression;
  }
}

export type PreparationEnregistrement =
  { genre: 'refus'; message: string } | { genre: 'erreurs'; erreurs: ErreursFormulaire } | { genre: 'pret'; fiche: Valeurs };

/**
 * What a save of the form would write: refused without the right to write, stopped by the
 * field checks, or the record with its calculated fields, no longer an example, carrying the
 * edited record's id (a new record gets its id from the store).
 */
export function preparerEnregistrement(
  config: DefinitionModule,
  valeurs: Valeurs,
  idEdite: string | null,
  permissions: PermissionsRole,
): PreparationEnregistrement {
  const refus = refusEcriture('enregistrement', permissions);
  if (refus) return { genre: 'refus', message: refus };
  const erreurs = verifierEnregistrement(config, valeurs);
  if (Object.keys(erreurs).length > 0) return { genre: 'erreurs', erreurs };
  const fiche: Valeurs = { ...valeursCourantes(config, valeurs), est_exemple: false };
  if (idEdite) fiche['id'] = idEdite;
  else delete fiche['id'];
  return { genre: 'pret', fiche };
}

/** The message after a save: the writer's own when it gave one. */
export function messageEnregistrement(edition: boolean, ok: boolean, message?: string): string {
  if (message) return message;
  if (!ok) return MESSAGES_ESPACE.echecEnregistrement;
  return edition ? MESSAGES_ESPACE.modificationsEnregistrees : MESSAGES_ESPACE.ficheCreee;
}

export function messageSuppression(nombre: number): string {
  return `${nombre} élément(s) supprimé(s) définitivement.`;
}

/** The base version a save of an edited record is checked against: 1 for a record without one. */
export function versionDeBase(fiche: Valeurs): number {
  const version = Number(fiche['version_enregistrement']);
  return Number.isInteger(version) && version > 0 ? version : 1;
}
