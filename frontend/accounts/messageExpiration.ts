/** The sentences shown on the unlock screen or the join screen when a session locks or closes. */

export const RAISON_PIN_AU_DEMARRAGE = 'Saisissez votre code PIN à 6 chiffres pour accéder à vos données locales.';
export const RAISON_VERROUILLAGE_MANUEL = 'Session verrouillée manuellement.';
export const RAISON_INACTIVITE = "Verrouillage automatique après 15 minutes d'inactivité.";
export const RAISON_ARRIERE_PLAN = 'Verrouillage automatique après 15 minutes en arrière-plan.';
/** Shown under the unlock screen's title when the shell gives no reason. */
export const RAISON_PAR_DEFAUT = 'Session verrouillée — Déverrouillage local par PIN';

export const MESSAGE_DECONNEXION_WIFI = "Vous avez été déconnecté de l'équipe.";
export const MESSAGE_WIFI_INACTIVITE = "Session Wi-Fi expirée après 5 minutes d'inactivité.";
export const MESSAGE_WIFI_ARRIERE_PLAN = "Session Wi-Fi fermée après 5 minutes d'inactivité.";

/** The sentence for an expiry of the inactivity watch: a lock reason, or a join-screen message. */
export function messageExpiration(cause: 'inactivite' | 'arriere-plan', appareilCollaborateur: boolean): string {
  if (appareilCollaborateur) return cause === 'inactivite' ? MESSAGE_WIFI_INACTIVITE : MESSAGE_WIFI_ARRIERE_PLAN;
  return cause === 'inactivite' ? RAISON_INACTIVITE : RAISON_ARRIERE_PLAN;
}
