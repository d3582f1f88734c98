/**
 * Moving a guest to another table is an ordinary save of that guest with a new `plan_table`:
 * the same role check and field checks as the record form, so a move can neither write what
 * the form would refuse nor skip the version and journal of a save.
 */
import type { PermissionsRole } from '../../accounts/permissionsDe';
import type { DefinitionModule, Valeurs } from '../../model/types';
import { valeursEdition } from '../form/valeursNouvelleFiche';
import { preparerEnregistrement, versionDeBase } from '../module/preparerEnregistrement';
import { cleTable } from './construirePlan';

export const MESSAGES_PLAN = {
  tableVide: 'Indiquez le nom de la table de destination.',
  dejaPlace: 'Cet invité est déjà à cette table.',
  echec: "Déplacement non enregistré. Réessayez dans un instant ; l'invité reste à sa table.",
} as const;

export type PreparationDeplacement =
  { genre: 'refus'; message: string } | { genre: 'pret'; fiche: Valeurs; versionBase: number; message: string };

function nomInvite(fiche: Valeurs): string {
  const nom = fiche['nom_invite'];
  return typeof nom === 'string' && nom.trim() ? nom.trim() : 'Invité';
}

export function preparerDeplacement(
  config: DefinitionModule,
  fiche: Valeurs,
  table: string,
  permissions: PermissionsRole,
): PreparationDeplacement {
  const destination = table.trim().replace(/\s+/g, ' ');
  if (!destination) return { genre: 'refus', message: MESSAGES_PLAN.tableVide };
  if (cleTable(fiche['plan_table']) === cleTable(destination)) return { genre: 'refus', message: MESSAGES_PLAN.dejaPlace };
  const valeurs = { ...valeursEdition(config, fiche), plan_table: destination };
  const preparation = preparerEnregistrement(config, valeurs, String(fiche['id']), permissions);
  if (preparation.genre === 'refus') return preparation;
  if (preparation.genre === 'erreurs') {
    const premiere = Object.values(preparation.erreurs)[0] ?? '';
    return {
      genre: 'refus',
      message: `Déplacement impossible : la fiche de ${nomInvite(fiche)} est à compléter d'abord. ${premiere}`.trim(),
    };
  }
  return {
    genre: 'pret',
    fiche: preparation.fiche,
    versionBase: versionDeBase(fiche),
    message: `${nomInvite(fiche)} placé(e) à la table « ${destination} ».`,
  };
}
