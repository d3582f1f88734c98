/** What the unlock screen shows, as plain rules: the account choices and the PIN progress. */
import type { Compte } from './Compte';

export const LONGUEUR_PIN = 6;

/** Digits only, at most six: what the PIN field keeps of a keystroke or a paste. */
export function nettoyerPin(saisie: string): string {
  return saisie.replace(/\D/g, '').slice(0, LONGUEUR_PIN);
}

export function comptesActifs(comptes: readonly Compte[]): Compte[] {
  return comptes.filter((c) => c.actif === true);
}

/** The identifiant the account field starts on: first active account, else first account. */
export function identifiantDeDepart(comptes: readonly Compte[]): string {
  return (comptesActifs(comptes)[0] ?? comptes[0])?.identifiant ?? '';
}

/** The option text of an account in the account list. */
export function libelleCompte(compte: Compte): string {
  return `${compte.nom_complet} (${compte.identifiant})`;
}

/** The status line under the six dots. */
export function texteProgressionPin(chiffres: number, verification: boolean): string {
  if (verification) return 'Vérification sécurisée…';
  if (chiffres <= 0) return 'Saisissez vos 6 chiffres';
  if (chiffres < LONGUEUR_PIN) return `${chiffres} / 6 chiffres saisis`;
  return 'PIN complet — prêt à déverrouiller';
}
