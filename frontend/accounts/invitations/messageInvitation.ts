/**
 * The invitation as sent by WhatsApp or copied: asterisks are WhatsApp's bold marks, and the
 * expiry is the owner's local time, which is also the collaborator's on the same Wi-Fi.
 */
import { heureLocale } from './heureLocale';
import type { Invitation } from './Invitation';

export function messageInvitation(
  titreApplication: string,
  invitation: Invitation,
  nomWifi: string,
  nomProprietaire: string,
): string {
  const reseau = nomWifi.trim() || "le réseau Wi-Fi de l'équipe";
  const expiration = Date.parse(invitation.expire_le);
  const heure = Number.isNaN(expiration) ? '--:--' : heureLocale(expiration);
  return [
    "*VONTAR | Invitation à rejoindre l'équipe*",
    '',
    `Bonjour *${invitation.nom_complet}*,`,
    '',
    `Votre accès collaborateur à *${titreApplication}* est prêt.`,
    '',
    "*1. Rejoignez le Wi-Fi de l'équipe*",
    `Connectez votre appareil à ${reseau}. L'appareil maître doit être allumé et le partage local actif.`,
    '',
    '*2. Ouvrez votre invitation*',
    invitation.lien_local,
    `Code d'invitation : *${invitation.code}*`,
    `Valable jusqu'à *${heure}*, soit 15 minutes après sa génération.`,
    '',
    '*3. Connectez-vous à votre compte*',
    `Sur « Rejoindre l'équipe », saisissez le code d'invitation. Sur « Connexion collaborateur », utilisez votre identifiant *${invitation.identifiant}*, votre mot de passe et votre PIN personnel à six chiffres.`,
    '',
    `Si votre invitation a expiré, demandez-en une nouvelle à ${nomProprietaire}.`,
  ].join('\n');
}
