/**
 * Stored-like records for the tests of this folder: the catalogue's samples with their computed
 * fields and an envelope, the way the store holds them, and ordinary records built the same way.
 */

import { evaluerChampsCalcules } from '../model/evaluerChampsCalcules';
import type { DefinitionModule, Valeurs } from '../model/types';

const HORODATAGE = '2026-11-20T08:00:00.000Z';

export function ficheStockee(definition: DefinitionModule, valeurs: Valeurs, enveloppe: Valeurs & { id: string }): Valeurs {
  return {
    ...evaluerChampsCalcules(definition, valeurs),
    op_uuid: `op-${enveloppe.id}`,
    version_enregistrement: 1,
    cree_le: HORODATAGE,
    modifie_le: HORODATAGE,
    est_exemple: false,
    est_formation: false,
    ...enveloppe,
  };
}

/** The module's samples as stored: ids ex-<module>-<n>, flagged as examples. */
export function fichesExemples(definition: DefinitionModule): Valeurs[] {
  return definition.exemples.map((exemple, index) =>
    ficheStockee(definition, exemple, { id: `ex-${definition.id}-${index + 1}`, est_exemple: true }),
  );
}
