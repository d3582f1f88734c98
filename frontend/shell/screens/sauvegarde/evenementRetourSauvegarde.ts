/**
 * The event the shell sends when its back action should close the backup dialog. On its own so
 * that the shell names it without loading the settings screen that holds the dialog.
 */
export const EVENEMENT_RETOUR_SAUVEGARDE = 'vontar-back-sauvegarde';
