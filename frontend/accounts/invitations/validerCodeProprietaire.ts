/**
 * The owner's own check of an invitation code, typed on the team screen: a valid code marks
 * every invitation carrying it as used, so it cannot open a second join.
 */
import { base } from '../../store/base';
import { journaliser } from '../../store/journaliser';
import type { Invitation } from './Invitation';
import { ecrireInvitations } from './listeInvitations';
import { verifierInvitation } from './verifierInvitation';

export type ValidationCode =
  { ok: false; message: string } | { ok: true; liste: Invitation[]; invitation: Invitation; message: string };

export const MESSAGES_VALIDATION_CODE = {
  format: "Saisissez le code d'invitation à 6 chiffres.",
  introuvable: "Aucun code d'invitation correspondant trouvé sur cet appareil maître.",
} as const;

export function validerCodeProprietaire(codeSaisi: string, liste: readonly Invitation[], maintenantMs: number): ValidationCode {
  const code = codeSaisi.trim();
  if (!/^\d{6}$/.test(code)) return { ok: false, message: MESSAGES_VALIDATION_CODE.format };
  const invitation = liste.find((i) => i.code === code);
  if (!invitation) return { ok: false, message: MESSAGES_VALIDATION_CODE.introuvable };
  const verification = verifierInvitation(invitation, code, maintenantMs);
  if (!verification.valide) return { ok: false, message: verification.raison };
  return {
    ok: true,
    liste: liste.map((i) => (i.code === code ? { ...i, statut: 'consommee' } : i)),
    invitation,
    message: `Invitation ${code} vérifiée et validée pour ${invitation.nom_complet} (${invitation.identifiant}). Ce collaborateur peut se connecter.`,
  };
}

/** The check, then the stored list and the journal entry when the code is valid. */
export async function validerCodeInvitation(
  codeSaisi: string,
  liste: readonly Invitation[],
  maintenantMs: number = Date.now(),
): Promise<ValidationCode> {
  const resultat = validerCodeProprietaire(codeSaisi, liste, maintenantMs);
  if (!resultat.ok) return resultat;
  // Together or not at all: a used code without its journal entry would be an unexplained change.
  await base.transaction('rw', [base.meta, base.journal], async () => {
    await ecrireInvitations(resultat.liste);
    await journaliser(resultat.invitation.identifiant, 'INVITATION_VALIDEE', resultat.invitation.code, '15min_ok');
  });
  return resultat;
}
