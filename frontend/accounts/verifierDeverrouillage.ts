/**
 * The local unlock check: which account the typed identifiant names, whether it may unlock,
 * and whether the PIN matches its stored hash. The PIN is used for one hash and then dropped.
 */
import { identifiantNormalise, type Compte } from './Compte';
import { hacherSecret } from './hacherSecret';
import { dureeLisible, LimiteurDeverrouillage } from './LimiteurDeverrouillage';

export type ResultatDeverrouillage =
  | { ok: true; compte: Compte }
  /** `viderPin`: the PIN went through a hash and must not stay in the field. */
  | { ok: false; message: string; viderPin: boolean };

export const MESSAGES_DEVERROUILLAGE = {
  identifiantVide: 'Sélectionnez ou saisissez votre identifiant.',
  pinInvalide: 'Saisissez votre code PIN personnel à 6 chiffres.',
  introuvable: 'Identifiant introuvable sur cet appareil.',
  revoque: 'Ce compte a été révoqué par le Propriétaire.',
  pinIncorrect: 'Code PIN incorrect. Veuillez réessayer.',
  verificationImpossible:
    "Le code PIN n'a pas pu être vérifié sur cet appareil. Réessayez ; si le problème persiste, fermez puis rouvrez l'application.",
} as const;

export function messageAttente(ms: number): string {
  return `Trop de codes PIN incorrects pour ce compte. Patientez ${dureeLisible(ms)} avant de réessayer.`;
}

const PIN_VALIDE = /^\d{6}$/;

const limiteurParDefaut = new LimiteurDeverrouillage();

export interface OptionsVerification {
  limiteur?: LimiteurDeverrouillage;
  maintenant?: () => number;
}

export async function verifierDeverrouillage(
  comptes: readonly Compte[],
  identifiantSaisi: string,
  pin: string,
  { limiteur = limiteurParDefaut, maintenant = Date.now }: OptionsVerification = {},
): Promise<ResultatDeverrouillage> {
  const identifiant = identifiantNormalise(identifiantSaisi);
  if (!identifiant) return { ok: false, message: MESSAGES_DEVERROUILLAGE.identifiantVide, viderPin: false };
  if (!PIN_VALIDE.test(pin)) return { ok: false, message: MESSAGES_DEVERROUILLAGE.pinInvalide, viderPin: false };

  // The first match whatever its status: a revoked account typed by hand is named as revoked.
  const compte = comptes.find((c) => identifiantNormalise(String(c.identifiant ?? '')) === identifiant);
  if (!compte) return { ok: false, message: MESSAGES_DEVERROUILLAGE.introuvable, viderPin: false };
  if (compte.actif !== true) return { ok: false, message: MESSAGES_DEVERROUILLAGE.revoque, viderPin: false };

  const attente = limiteur.attenteRestante(identifiant, maintenant());
  if (attente > 0) return { ok: false, message: messageAttente(attente), viderPin: true };

  let hash: string;
  try {
    hash = await hacherSecret(pin, compte.sel_hex);
  } catch {
    return { ok: false, message: MESSAGES_DEVERROUILLAGE.verificationImpossible, viderPin: true };
  }
  if (hash !== String(compte.pin_hash_hex ?? '').toLowerCase()) {
    limiteur.noterEchec(identifiant, maintenant());
    return { ok: false, message: MESSAGES_DEVERROUILLAGE.pinIncorrect, viderPin: true };
  }
  limiteur.noterReussite(identifiant);
  return { ok: true, compte };
}
