/**
 * Whether a typed code opens an invitation now. The sharing server applies the same statuses,
 * expiry and sentences to the list it holds, so the wording here is shared with it.
 */
import type { Invitation } from './Invitation';

export type VerificationInvitation = { valide: true } | { valide: false; raison: string };

export const RAISONS_INVITATION = {
  annulee: 'Cette invitation a été annulée.',
  consommee: 'Cette invitation a déjà été utilisée.',
  expiree: 'Cette invitation de 15 minutes a expiré. Demandez-en une nouvelle au propriétaire.',
  codeIncorrect: "Code d'invitation incorrect.",
} as const;

/** Milliseconds of the expiry; an unreadable date counts as already expired. */
function expirationMs(invitation: Invitation): number {
  const ms = Date.parse(invitation.expire_le);
  return Number.isNaN(ms) ? -Infinity : ms;
}

export function verifierInvitation(invitation: Invitation, codeSaisi: string, maintenantMs: number): VerificationInvitation {
  if (invitation.statut === 'annulee') return { valide: false, raison: RAISONS_INVITATION.annulee };
  if (invitation.statut === 'consommee') return { valide: false, raison: RAISONS_INVITATION.consommee };
  // Still valid at the very millisecond of expiry.
  if (!(maintenantMs <= expirationMs(invitation))) return { valide: false, raison: RAISONS_INVITATION.expiree };
  if (invitation.code !== codeSaisi.trim()) return { valide: false, raison: RAISONS_INVITATION.codeIncorrect };
  return { valide: true };
}
