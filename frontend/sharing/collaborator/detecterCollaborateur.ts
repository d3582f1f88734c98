/**
 * Whether this page runs on a collaborator's device. The sharing server marks the page it serves
 * with a `vontar-wifi-host` meta element and answers `/api/wifi/info`; a join link carries the
 * `/rejoindre-equipe` path or an `invite` parameter. The owner's own window (a host is present)
 * is never a collaborator page unless it was opened through a join link.
 */

export interface DetectionCollaborateur {
  estSecondaire: boolean;
  app_nom?: string;
  app_version?: string;
  structure_nom?: string;
  revision?: number;
  /** The `invite` parameter of the address, trimmed; empty when absent. */
  inviteParam: string;
}

export interface EnvironnementDetection {
  location: Pick<Location, 'pathname' | 'search'>;
  document: Pick<Document, 'querySelector'>;
  hotePresent: boolean;
  fetch: typeof fetch;
}

export const CHEMIN_REJOINDRE = '/rejoindre-equipe';
export const ROUTE_INFO = '/api/wifi/info';

function texte(valeur: unknown): string | undefined {
  return typeof valeur === 'string' ? valeur : undefined;
}

export async function detecterCollaborateur(env: EnvironnementDetection): Promise<DetectionCollaborateur> {
  const inviteParam = (new URLSearchParams(env.location.search).get('invite') ?? '').trim();
  const cheminRejoindre = env.location.pathname.includes(CHEMIN_REJOINDRE);
  const lien = cheminRejoindre || inviteParam !== '';
  const marqueur = env.document.querySelector('meta[name="vontar-wifi-host"]') !== null;
  const parLien: DetectionCollaborateur = { estSecondaire: lien, inviteParam };

  if (env.hotePresent && !lien) return { estSecondaire: false, inviteParam };
  if (!marqueur && !lien) return { estSecondaire: false, inviteParam };

  try {
    const reponse = await env.fetch(ROUTE_INFO, { headers: { Accept: 'application/json' }, cache: 'no-store' });
    if (!reponse.ok) return parLien;
    if (!(reponse.headers.get('content-type') ?? '').includes('application/json')) return { estSecondaire: false, inviteParam };
    const info = (await reponse.json()) as Record<string, unknown> | null;
    if (info && info['mode_principal'] === true) {
      return {
        estSecondaire: true,
        app_nom: texte(info['app_nom']),
        app_version: texte(info['app_version']),
        structure_nom: texte(info['structure_nom']),
        revision: typeof info['revision'] === 'number' ? info['revision'] : undefined,
        inviteParam,
      };
    }
  } catch {
    // An unreachable owner device decides nothing: the address alone does.
  }
  return parLien;
}
