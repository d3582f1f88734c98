/**
 * The snapshot worker: reads the records, accounts and markers from the database and writes the
 * snapshot's text beside the page. It keeps the records it read in its own memory, checked against
 * each store's revision like the page's, so a publication after a small change reads only again
 * the store that changed.
 */
import { servirTravailleur } from '../../host/travailleur';
import { octetsDeTexte } from '../../host/texteParTranches';
import { texteInstantane } from './texteInstantane';
import type { DemandeInstantane, ReponseInstantane } from './messagesTravailleurInstantane';

servirTravailleur<DemandeInstantane, ReponseInstantane>(
  async (memoire) => {
    let invitationsIgnorees = 0;
    const texte = await texteInstantane({ ...memoire, surInvitationsIgnorees: (nombre) => (invitationsIgnorees = nombre) });
    const octets = octetsDeTexte(texte);
    return { resultat: { octets, invitationsIgnorees }, transferer: [octets.buffer] };
  },
  () => typeof indexedDB !== 'undefined',
);
