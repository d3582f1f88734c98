/** Ends one collaborator device's session on the sharing server; the account stays active. */
import { revoquerAppareil } from '../../host/demarrerPartage';
import { porteeGlobale, type Portee } from '../../host/porteeGlobale';
import { texteErreur } from '../../host/pontBureau';
import { journaliser } from '../../store/journaliser';
import type { SessionWifi } from '../types';

/**
 * Revokes the session and journals it. Resolves with the message to show once the session is ended;
 * rejects with a French message when the host refused, so the caller keeps the session's row.
 */
export async function revoquerAppareilWifi(
  session: Pick<SessionWifi, 'token' | 'identifiant' | 'device_label'>,
  auteur: string | null | undefined,
  portee: Portee = porteeGlobale(),
): Promise<string> {
  const libelle = `${session.identifiant} (${session.device_label})`;
  try {
    await revoquerAppareil(session.token, portee);
  } catch (erreur) {
    throw new Error(`Impossible de révoquer l'appareil « ${libelle} » : ${texteErreur(erreur)}`);
  }
  const message = `Appareil « ${libelle} » déconnecté et révoqué immédiatement.`;
  const utilisateur = auteur?.trim() ? auteur : 'proprietaire';
  try {
    // The token here is the digest the host keeps, never the collaborator's own token.
    await journaliser(utilisateur, 'REVOCATION_APPAREIL_WIFI', libelle, String(session.token).slice(0, 10));
  } catch (erreur) {
    // The session is ended all the same: say so, and that the journal missed it.
    return `${message} L'entrée du journal n'a pas pu être écrite : ${texteErreur(erreur)}`;
  }
  return message;
}
