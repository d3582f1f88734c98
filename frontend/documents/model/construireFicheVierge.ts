/**
 * The blank entry sheet, printed and filled by hand on the ground when no device is at hand:
 * numbered empty rows under the module's typed fields (computed ones are left to the
 * application), a box to tick once the row is typed in, and room for the record's reference.
 */
import type { Orientation } from '../identity/lireOrientation';
import type { Structure } from '../identity/Structure';
import type { DefinitionModule } from '../../model/types';
import { dateDuJour } from '../../model/validerDate';
import type { DescriptionDocument } from './DescriptionDocument';
import { GEOMETRIE_PAGE } from './geometriePage';

const LIGNES_VIERGES: Readonly<Record<Orientation, number>> = { portrait: 12, landscape: 10 };

export function construireFicheVierge(p: {
  definition: DefinitionModule;
  structure: Structure;
  orientation: Orientation;
}): DescriptionDocument {
  const champs = p.definition.champs
    .filter((champ) => champ.type !== 'calcule')
    .slice(0, GEOMETRIE_PAGE[p.orientation].maxChampsVierge);
  const entetes = ['Repère', ...champs.map((champ) => champ.libelle), 'Reporté', 'Réf. app'];
  const lignes = Array.from({ length: LIGNES_VIERGES[p.orientation] }, (_, i) => [
    String(i + 1),
    ...champs.map(() => ''),
    '[ ]',
    '',
  ]);
  return {
    typeDocument: 'vierge',
    titre: `Fiche de saisie vierge — ${p.definition.nom}`,
    dateDocument: dateDuJour(),
    structure: p.structure,
    entetes,
    lignes,
    alignements: entetes.map(() => 'left'),
    signable: false,
    orientation: p.orientation,
  };
}

export function nomFichierVierge(moduleId: string, orientation: Orientation): string {
  return `fiche-vierge-${moduleId}-${orientation}.pdf`;
}
