/** What the page and the snapshot worker say to each other. */
import type { MemoirePartage } from './texteInstantane';

/** The page's own copies, used when the database has none yet. */
export type DemandeInstantane = Omit<MemoirePartage, 'surInvitationsIgnorees'>;

export interface ReponseInstantane {
  /** The text as UTF-8, handed over without a copy. */
  octets: Uint8Array<ArrayBuffer>;
  /** Unreadable invitation entries left out; the page reports them. */
  invitationsIgnorees: number;
}
