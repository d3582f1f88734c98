/** The sessions of a server status that can be shown and revoked: those carrying a token. */
import type { SessionWifi } from '../types';

export function sessionsWifi(sessions: readonly unknown[] | undefined): SessionWifi[] {
  return (sessions ?? []).filter(
    (s): s is SessionWifi => typeof s === 'object' && s !== null && typeof (s as SessionWifi).token === 'string',
  );
}
