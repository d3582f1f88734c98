/**
 * Submitting the assistant: checks, hand-over to the shell (which creates the owner account),
 * then the draft is removed — only once the account exists, so a failed creation loses
 * nothing that was typed.
 */
import type { Structure } from '../../documents/identity/Structure';
import { effacerBrouillonAssistant } from './lireBrouillonAssistant';
import { erreurSoumission, structureAssistant, type EtatAssistant } from './EtatAssistant';

export interface ResultatTerminer {
  ok: boolean;
  message?: string;
}

export type RappelTerminer = (identifiant: string, pin: string, structure: Structure) => Promise<ResultatTerminer>;

export const MESSAGE_ECHEC_CREATION =
  "La création du compte propriétaire n'a pas abouti. Vos saisies sont conservées : réessayez.";

/** The error text to show, or '' when the account was created. */
export async function soumettreAssistant(etat: EtatAssistant, onTerminer: RappelTerminer): Promise<string> {
  const refus = erreurSoumission(etat);
  if (refus) return refus;
  let resultat: ResultatTerminer;
  try {
    resultat = await onTerminer(etat.identifiant.trim(), etat.pin, structureAssistant(etat));
  } catch {
    resultat = { ok: false };
  }
  if (!resultat.ok) return resultat.message?.trim() || MESSAGE_ECHEC_CREATION;
  effacerBrouillonAssistant();
  return '';
}
