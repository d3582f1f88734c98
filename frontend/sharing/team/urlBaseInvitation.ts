/**
 * Where a new invitation's link points: the sharing server's address while it runs, else the
 * owner page's own origin (the link then works once sharing starts and the card rebuilds it).
 */
import type { StatutServeur } from '../../host/StatutServeur';

export function urlBaseInvitation(statut: StatutServeur, origine: string): string {
  return statut.actif && statut.url_base ? statut.url_base : origine;
}
