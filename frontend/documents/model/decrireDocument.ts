/**
 * The description behind every preview, PDF export and print of the workspace: a record sheet
 * when one record is asked for as a sheet, a statement otherwise (several records asked for as
 * sheets print together as a statement).
 */
import type { AlignementModule } from '../identity/alignementCellule';
import type { Orientation } from '../identity/lireOrientation';
import type { Structure } from '../identity/Structure';
import type { DefinitionModule, Valeurs } from '../../model/types';
import { construireEtat } from './construireEtat';
import { construireFiche } from './construireFiche';
import type { DescriptionDocument } from './DescriptionDocument';

export function decrireDocument(p: {
  definition: DefinitionModule;
  fiches: readonly Valeurs[];
  titre: string;
  typeDocument: 'fiche' | 'liste';
  orientation: Orientation;
  structure: Structure;
  devise: string;
  alignement: AlignementModule;
}): DescriptionDocument {
  const seule = p.fiches.length === 1 ? p.fiches[0] : undefined;
  const description = p.typeDocument === 'fiche' && seule ? construireFiche({ ...p, fiche: seule }) : construireEtat(p);
  return { ...description, signable: true };
}
