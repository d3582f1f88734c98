/**
 * The page's six calls to the sharing server, each tried on the desktop host, then on the
 * Android host, then answered for a plain browser. Only `etatPartage` hides a failure (it
 * falls back to the default status); the others let the host's error text reach their caller.
 */
import { pluginAndroid } from './pluginAndroid';
import { pontBureau, texteErreur } from './pontBureau';
import { porteeGlobale, type Portee } from './porteeGlobale';
import { PORT_PARTAGE_PAR_DEFAUT, statutParDefaut, type ResultatTirage, type StatutServeur } from './StatutServeur';

export interface ReponsePublication {
  ok: boolean;
  revision: number;
}

const lireJson = <T>(texte: unknown): T => JSON.parse(String(texte)) as T;

/** Runs a desktop command; a failure becomes an Error carrying the host's text. */
async function commande(
  invoke: (c: string, a?: Record<string, unknown>) => Promise<unknown>,
  nom: string,
  args?: Record<string, unknown>,
) {
  try {
    return await invoke(nom, args ?? {});
  } catch (erreur) {
    throw new Error(texteErreur(erreur));
  }
}

export async function demarrerPartage(
  snapshotJson: string,
  port: number = PORT_PARTAGE_PAR_DEFAUT,
  portee: Portee = porteeGlobale(),
): Promise<StatutServeur> {
  const pont = pontBureau(portee);
  if (pont) return lireJson(await commande(pont.invoke, 'demarrer_serveur_wifi', { port, snapshotJson }));
  const android = pluginAndroid(portee);
  if (android) return lireJson((await android.startWifiServer({ port, snapshotJson })).json);
  return { ...statutParDefaut(), url_base: portee.location?.origin ?? '' };
}

export async function arreterPartage(portee: Portee = porteeGlobale()): Promise<unknown> {
  const pont = pontBureau(portee);
  if (pont) {
    await commande(pont.invoke, 'arreter_serveur_wifi');
    return { ok: true };
  }
  const android = pluginAndroid(portee);
  if (android) return android.stopWifiServer();
  return { ok: true };
}

export async function etatPartage(portee: Portee = porteeGlobale()): Promise<StatutServeur> {
  try {
    const pont = pontBureau(portee);
    if (pont) return lireJson(await pont.invoke('etat_serveur_wifi', {}));
    const android = pluginAndroid(portee);
    if (android) return lireJson((await android.wifiServerStatus()).json);
  } catch {
    // The page shows a stopped server rather than an error it cannot act on.
  }
  return statutParDefaut();
}

export async function publierInstantane(snapshotJson: string, portee: Portee = porteeGlobale()): Promise<ReponsePublication> {
  const pont = pontBureau(portee);
  if (pont) return lireJson(await commande(pont.invoke, 'maj_snapshot_wifi', { snapshotJson }));
  const android = pluginAndroid(portee);
  if (android) return lireJson((await android.updateWifiSnapshot({ snapshotJson })).json);
  return { ok: false, revision: 0 };
}

/**
 * Pulls the collaborators' changes. With `acquittes` (the `op_uuid` of the changes this device has
 * kept since its last pull), the desktop host drops only those and hands the others over again.
 */
export async function tirerMutations(portee: Portee = porteeGlobale(), acquittes?: readonly string[]): Promise<ResultatTirage> {
  const pont = pontBureau(portee);
  if (pont) {
    return lireJson(await commande(pont.invoke, 'tirer_mutations_wifi', acquittes ? { acquittes: [...acquittes] } : {}));
  }
  const android = pluginAndroid(portee);
  if (android) return lireJson((await android.pullWifiMutations()).json);
  return { mutations: [], sessions: [], revision: 0 };
}

export async function revoquerAppareil(token: string, portee: Portee = porteeGlobale()): Promise<unknown> {
  const pont = pontBureau(portee);
  if (pont) {
    await commande(pont.invoke, 'revoquer_session_wifi', { token });
    return { ok: true };
  }
  const android = pluginAndroid(portee);
  if (android) return android.revokeWifiSession({ token });
  return { ok: true };
}
