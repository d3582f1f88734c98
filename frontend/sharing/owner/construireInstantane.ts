/**
 * The snapshot the owner hands the sharing server: the business records outside training, every
 * account, the invitations, the deletion markers and the identity, as compact JSON. An unreadable
 * invitation entry is left out and reported, so that one damaged entry cannot stop publishing.
 *
 * With 20,000 records the text is some 10 MB: reading the records and writing it are done in the
 * snapshot worker, so the owner's window keeps answering while it publishes; where workers
 * cannot start, on the page as before.
 */
import { travailleur } from '../../host/travailleur';
import { texteParTranches } from '../../host/texteParTranches';
import type { DemandeInstantane, ReponseInstantane } from './messagesTravailleurInstantane';
import { texteInstantane, type MemoirePartage } from './texteInstantane';

export type { MemoirePartage };

const travailleurInstantane = travailleur<DemandeInstantane, ReponseInstantane>(
  () => new Worker(new URL('./travailleurInstantane.ts', import.meta.url), { type: 'module' }),
);

export async function construireInstantane(memoire: MemoirePartage): Promise<string> {
  const issue = await travailleurInstantane.appeler({ invitations: memoire.invitations, structure: memoire.structure });
  if (!issue) return texteInstantane(memoire);
  if (!issue.ok) throw new Error(issue.message);
  const { octets, invitationsIgnorees } = issue.resultat;
  if (invitationsIgnorees > 0) memoire.surInvitationsIgnorees?.(invitationsIgnorees);
  return texteParTranches(octets);
}
