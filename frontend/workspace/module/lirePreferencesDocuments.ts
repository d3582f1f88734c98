import { lireAlignement } from '../../documents/identity/alignementCellule';
import { lireOrientation } from '../../documents/identity/lireOrientation';
import type { PreferencesDocuments } from './reduireEspace';

/** What a workspace opens with: the orientations and this module's alignment kept on the device. */
export function lirePreferencesDocuments(moduleId: string): PreferencesDocuments {
  return {
    orientationListe: lireOrientation('liste'),
    orientationFiche: lireOrientation('fiche'),
    alignement: lireAlignement(moduleId),
  };
}
