import type { Valeurs } from '../model/types';

/** Whether a record belongs to training mode. A missing flag counts as false: records from before training mode are ordinary. */
export const estFormation = (fiche: Valeurs | undefined): boolean => fiche?.['est_formation'] === true;
