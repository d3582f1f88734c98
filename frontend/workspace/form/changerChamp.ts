/**
 * One change typed in the form: the new form values, and for a new record the draft written at
 * once so that leaving the form keeps what was typed. Editing never writes a draft.
 */

import type { Valeurs, ValeurChamp } from '../../model/types';
import type { StockageBrouillon } from './stockageEffectif';
import { ecrireBrouillon } from './valeursNouvelleFiche';

export interface ContexteChangement {
  moduleId: string;
  modeFormation: boolean;
  /** Set while an existing record is edited. */
  idEdite: string | null;
  /** Omitted: the page's local storage; null: no storage. */
  stockage?: StockageBrouillon | null;
}

export function changerChamp(
  valeurs: Valeurs,
  cle: string,
  valeur: ValeurChamp,
  contexte: ContexteChangement,
): Valeurs {
  const nouvelles: Valeurs = { ...valeurs, [cle]: valeur };
  if (contexte.idEdite === null) {
    ecrireBrouillon(contexte.moduleId, contexte.modeFormation, nouvelles, contexte.stockage);
  }
  return nouvelles;
}
