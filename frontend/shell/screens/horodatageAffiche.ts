/** How the journal screen writes a timestamp and a verification result. */
import type { ResultatVerification } from '../../store/journaliser';

export const horodatageAffiche = (horodatage: string): string => horodatage.replace('T', ' ').slice(0, 19);

export function messageVerification(resultat: ResultatVerification): string {
  return resultat.intact
    ? `Chaîne SHA-256 intacte (${resultat.total} entrées).`
    : `Anomalie détectée à l'index ${resultat.anomalieIndex}.`;
}
