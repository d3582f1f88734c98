/**
 * Reading and saving the organisation identity in the settings store. A save and its journal
 * entry are written in one transaction: the journal never records a change that was not kept,
 * and no change is kept without its entry.
 */
import { base } from '../../store/base';
import { journaliser } from '../../store/journaliser';
import { fusionnerStructure, type Structure } from './Structure';

export const CLE_STRUCTURE = 'structure';

/** Journal author when no account is current (first start, tests, tools). */
const UTILISATEUR_PAR_DEFAUT = 'proprietaire';

export const MESSAGE_STRUCTURE_ENREGISTREE = 'Identité et préférences documentaires enregistrées.';

/**
 * Writes the identity row as given. REQUIRES: inside a read-write transaction over
 * `base.parametres` that the caller opened (the first start writes it with the owner account).
 */
export async function ecrireStructure(valeur: Record<string, unknown>): Promise<void> {
  await base.parametres.put({ cle: CLE_STRUCTURE, valeur });
}

/** The stored identity laid over the defaults; the defaults alone when none is stored. */
export async function lireStructure(): Promise<Structure> {
  const ligne = await base.parametres.get(CLE_STRUCTURE);
  return fusionnerStructure(ligne?.valeur);
}

/** True when an identity has been stored on this device. */
export async function structureEnregistree(): Promise<boolean> {
  return (await base.parametres.get(CLE_STRUCTURE)) !== undefined;
}

/**
 * Stores the identity as given (completed by the defaults) and journals `MAJ_PARAMETRES` with
 * the organisation name. Resolves with the identity as stored.
 */
export async function enregistrerStructure(structure: Structure, utilisateur?: string | null): Promise<Structure> {
  const complete = fusionnerStructure(structure);
  const auteur = utilisateur?.trim() ? utilisateur : UTILISATEUR_PAR_DEFAUT;
  await base.transaction('rw', base.parametres, base.journal, async () => {
    await ecrireStructure({ ...complete });
    await journaliser(auteur, 'MAJ_PARAMETRES', CLE_STRUCTURE, complete.nomOrganisme);
  });
  return complete;
}

/**
 * Lays `changements` over the identity stored at this moment, read in the transaction that
 * writes it: a restore or another window that replaced the row since the caller last read it is
 * kept, except for the fields the caller changed. Journals `MAJ_PARAMETRES` like a save.
 */
export async function modifierStructure(changements: Partial<Structure>, utilisateur?: string | null): Promise<Structure> {
  const auteur = utilisateur?.trim() ? utilisateur : UTILISATEUR_PAR_DEFAUT;
  return base.transaction('rw', base.parametres, base.journal, async () => {
    const complete = fusionnerStructure({ ...(await lireStructure()), ...changements });
    await ecrireStructure({ ...complete });
    await journaliser(auteur, 'MAJ_PARAMETRES', CLE_STRUCTURE, complete.nomOrganisme);
    return complete;
  });
}
