/**
 * The sharing card's toggle: starts the sharing server with a fresh snapshot, or stops it, and
 * says what happened. A failed command leaves the known server status as it was.
 */
import { lienInvitation } from '../../accounts/invitations/lienInvitation';
import type { Invitation } from '../../accounts/invitations/Invitation';
import { arreterPartage, demarrerPartage } from '../../host/demarrerPartage';
import { hotePresent } from '../../host/hotePresent';
import { porteeGlobale, type Portee } from '../../host/porteeGlobale';
import { texteErreur } from '../../host/pontBureau';
import { PORT_PARTAGE_PAR_DEFAUT, statutParDefaut, type StatutServeur } from '../../host/StatutServeur';
import { journaliser } from '../../store/journaliser';

export const MESSAGE_SANS_HOTE =
  "Le serveur Wi-Fi local intégré s'exécute nativement sur l'application Windows (.exe) et Android (.apk). En aperçu navigateur, utilisez les paquets de synchronisation (.json) ou lancez l'application installée.";
export const MESSAGE_ARRET = 'Partage Wi-Fi local arrêté. Aucun appareil secondaire ne peut plus se connecter.';

export interface Bascule {
  statut: StatutServeur;
  message: string;
  invitationCourante: Invitation | null;
}

export async function basculerPartage({
  statut,
  auteur,
  invitationCourante,
  construire,
  portee = porteeGlobale(),
}: {
  statut: StatutServeur;
  auteur: string | null | undefined;
  invitationCourante: Invitation | null;
  /** Builds the snapshot the server starts with. */
  construire: () => Promise<string>;
  portee?: Portee;
}): Promise<Bascule> {
  if (!hotePresent(portee)) return { statut, message: MESSAGE_SANS_HOTE, invitationCourante };
  const utilisateur = auteur?.trim() ? auteur : 'proprietaire';

  let bascule: Bascule;
  let entree: [action: string, cible: string, details: string];
  try {
    if (statut.actif) {
      await arreterPartage(portee);
      bascule = { statut: statutParDefaut(), message: MESSAGE_ARRET, invitationCourante };
      entree = ['ARRET_WIFI_LOCAL', 'serveur_lan', 'arrete'];
    } else {
      const demarre = await demarrerPartage(await construire(), PORT_PARTAGE_PAR_DEFAUT, portee);
      const urlBase = typeof demarre.url_base === 'string' ? demarre.url_base : '';
      const invitation =
        invitationCourante && urlBase
          ? { ...invitationCourante, lien_local: lienInvitation(urlBase, invitationCourante.code) }
          : invitationCourante;
      bascule = {
        statut: demarre,
        message: `Partage Wi-Fi local actif sur ${urlBase}. Vos collaborateurs peuvent scanner le QR Code ou ouvrir le lien d'invitation.`,
        invitationCourante: invitation,
      };
      entree = ['DEMARRAGE_WIFI_LOCAL', urlBase, 'actif'];
    }
  } catch (erreur) {
    return { statut, message: `Impossible de basculer le serveur Wi-Fi local : ${texteErreur(erreur)}`, invitationCourante };
  }

  // The server did change: the status shown must say so even if the journal cannot be written.
  try {
    await journaliser(utilisateur, ...entree);
  } catch (erreur) {
    bascule.message += ` L'entrée du journal n'a pas pu être écrite : ${texteErreur(erreur)}`;
  }
  return bascule;
}
