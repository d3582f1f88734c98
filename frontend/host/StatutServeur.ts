/** The sharing server's status and pull result as the host reports them (JSON texts, parsed here). */

export interface StatutServeur {
  actif: boolean;
  ip: string;
  port: number;
  url_base: string;
  sessions: unknown[];
  revision: number;
}

export interface ResultatTirage {
  mutations: unknown[];
  comptes_maj?: unknown[] | null;
  invitations_maj?: unknown[] | null;
  sessions: unknown[];
  revision: number;
}

export const PORT_PARTAGE_PAR_DEFAUT = 47820;

/** What the page assumes when it cannot ask the host. */
export function statutParDefaut(): StatutServeur {
  return { actif: false, ip: '127.0.0.1', port: PORT_PARTAGE_PAR_DEFAUT, url_base: '', sessions: [], revision: 0 };
}
