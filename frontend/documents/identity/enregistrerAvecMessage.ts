/**
 * How a settings card saves the identity: through the screen's callback, then one message.
 * A failed save is reported as such, never with the success text.
 */
import type { GenreMessage } from '../../ui/CarteMessage';
import type { Structure } from './Structure';

export type RappelMessage = (texte: string, genre?: GenreMessage) => void;
export type RappelEnregistrement = (structure: Structure) => Promise<unknown> | void;

export function messageEchecEnregistrement(erreur: unknown): string {
  const detail = erreur instanceof Error && erreur.message ? ` (${erreur.message})` : '';
  return `L'enregistrement a échoué${detail}. Vos changements n'ont pas été conservés : réessayez.`;
}

/** True when the save went through. */
export async function enregistrerAvecMessage(
  onEnregistre: RappelEnregistrement,
  onMessage: RappelMessage,
  structure: Structure,
  message: string,
): Promise<boolean> {
  try {
    await onEnregistre(structure);
  } catch (erreur) {
    onMessage(messageEchecEnregistrement(erreur), 'erreur');
    return false;
  }
  onMessage(message, 'succes');
  return true;
}
