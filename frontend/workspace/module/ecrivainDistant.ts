/**
 * The workspace's writer on a collaborator's device: records go to the owner device, one
 * mutation at a time, through the shell's `onMutationExterne`. The record is completed here,
 * as the owner's store would (ids, versions, times), so that a record written offline is already
 * whole in the queue and in the shared tables.
 */
import type { Valeurs } from '../../model/types';
import { horodatageIso } from '../../store/horodatageIso';
import { nouvelUuid } from '../../store/nouvelUuid';
import type { OperationDistante, ResultatEcritureDistante } from '../../sharing/types';
import type { EcrivainFiches, ResultatEcriture } from './ecrivainLocal';

export type MutationExterne = (operation: OperationDistante) => Promise<ResultatEcritureDistante>;

export const MESSAGES_ECRITURE_DISTANTE = {
  conflit: 'Conflit détecté : choisissez la version dans la fenêtre de résolution.',
  horsLigne: 'Hors ligne : fiche enregistrée en brouillon et mise en attente de synchronisation.',
  refusEnregistrement: "Enregistrement refusé par l'appareil maître.",
  refusSuppression: "Suppression refusée par l'appareil maître.",
} as const;

function texteNonVide(valeur: unknown): string | undefined {
  return typeof valeur === 'string' && valeur !== '' ? valeur : undefined;
}

/** The record as it leaves this device: `versionBase` is 0 for a new record. */
export function completerFiche(fiche: Valeurs, versionBase: number, maintenant: string = horodatageIso()): Valeurs {
  return {
    ...fiche,
    id: texteNonVide(fiche['id']) ?? nouvelUuid(),
    op_uuid: texteNonVide(fiche['op_uuid']) ?? nouvelUuid(),
    version_enregistrement: versionBase + 1,
    cree_le: texteNonVide(fiche['cree_le']) ?? maintenant,
    modifie_le: maintenant,
    est_formation: false,
  };
}

async function envoyer(mutation: MutationExterne, operation: OperationDistante): Promise<ResultatEcritureDistante> {
  try {
    return await mutation(operation);
  } catch {
    // The collaborator client answers every failure itself; anything else is a refusal here.
    return { ok: false };
  }
}

export function ecrivainDistant(onMutationExterne: MutationExterne): EcrivainFiches {
  return {
    async enregistrer(table, fiche, versionBase): Promise<ResultatEcriture> {
      const complete = completerFiche(fiche, versionBase);
      // A new record has no base version: the owner has nothing it could conflict with.
      const operation: OperationDistante =
        versionBase > 0
          ? { type: 'upsert', table, record: complete, base_version: versionBase }
          : { type: 'upsert', table, record: complete };
      const reponse = await envoyer(onMutationExterne, operation);
      if (reponse.conflit) return { ok: false, conflit: true, message: reponse.message || MESSAGES_ECRITURE_DISTANTE.conflit };
      if (reponse.horsLigne)
        return { ok: true, fiche: complete, message: reponse.message || MESSAGES_ECRITURE_DISTANTE.horsLigne };
      if (reponse.ok) return { ok: true, fiche: reponse.record ?? complete, message: reponse.message };
      return { ok: false, message: reponse.message || MESSAGES_ECRITURE_DISTANTE.refusEnregistrement };
    },

    async supprimer(table, ids): Promise<ResultatEcriture> {
      const supprimes: string[] = [];
      for (const id of ids) {
        const reponse = await envoyer(onMutationExterne, { type: 'delete', table, id });
        if (!reponse.ok && !reponse.horsLigne)
          return { ok: false, message: reponse.message || MESSAGES_ECRITURE_DISTANTE.refusSuppression, supprimes };
        supprimes.push(id);
      }
      return { ok: true, supprimes };
    },
  };
}
