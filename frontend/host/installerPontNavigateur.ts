/**
 * Browser mode: the desktop host serves this page to the user's own browser and prints an
 * address whose fragment carries a secret key (`#cle=...`). The key is moved to
 * sessionStorage (a reload keeps working, the visible address no longer shows it), and the
 * page gets the same two bridge forms as in the window, backed by HTTP calls to the host that
 * carry the key. Without a key (a collaborator's browser, another site) nothing is installed.
 */
import { NOM_PONT_INTERNE, NOM_PONT_PUBLIC, type Invoquer } from './pontBureau';
import { porteeGlobale, type Portee } from './porteeGlobale';

export const CLE_STOCKAGE_PONT = 'vontar-pont-cle';
export const CHEMIN_PONT_HTTP = '/vontar-pont/invoquer';
export const ENTETE_CLE_PONT = 'X-Vontar-Cle';

const FORME_CLE = /^[0-9a-f]{64}$/;

/** Takes the key out of the address fragment into sessionStorage; returns the key in use, if any. */
export function capturerCle(portee: Portee = porteeGlobale()): string | null {
  const { location, history, sessionStorage } = portee;
  if (!location || !sessionStorage) return null;
  const fragment = new URLSearchParams(location.hash.replace(/^#/, ''));
  const cle = fragment.get('cle');
  if (cle !== null) {
    if (FORME_CLE.test(cle)) sessionStorage.setItem(CLE_STOCKAGE_PONT, cle);
    fragment.delete('cle');
    const reste = fragment.toString();
    history?.replaceState(history.state ?? null, '', location.pathname + location.search + (reste ? '#' + reste : ''));
  }
  const gardee = sessionStorage.getItem(CLE_STOCKAGE_PONT);
  return gardee !== null && FORME_CLE.test(gardee) ? gardee : null;
}

/** An invoke that calls the host over HTTP with `cle`. */
export function creerInvoquerHttp(cle: string, envoyer: typeof fetch): Invoquer {
  return async (commande, args) => {
    let reponse: Response;
    try {
      reponse = await envoyer(CHEMIN_PONT_HTTP, {
        method: 'POST',
        headers: { 'Content-Type': 'application/json', [ENTETE_CLE_PONT]: cle },
        body: JSON.stringify({ commande, arguments: args ?? {} }),
        cache: 'no-store',
      });
    } catch (erreur) {
      throw `L'application VONTAR ne répond plus : relancez-la puis rouvrez l'adresse qu'elle affiche. (${String(erreur)})`;
    }
    let corps: { ok?: unknown; valeur?: unknown; erreur?: unknown };
    try {
      corps = (await reponse.json()) as typeof corps;
    } catch {
      throw `Réponse illisible de l'application VONTAR (statut ${reponse.status}).`;
    }
    if (corps.ok === true) return corps.valeur ?? null;
    throw typeof corps.erreur === 'string' ? corps.erreur : `Appel refusé (statut ${reponse.status}).`;
  };
}

/** Installs the HTTP bridge when this launch's key is known and no bridge is there already. */
export function installerPontNavigateur(portee: Portee = porteeGlobale()): boolean {
  const cle = capturerCle(portee);
  if (cle === null || portee[NOM_PONT_PUBLIC] !== undefined || portee[NOM_PONT_INTERNE] !== undefined) return false;
  const envoyer = portee.fetch;
  if (typeof envoyer !== 'function') return false;
  const pont = Object.freeze({ invoke: creerInvoquerHttp(cle, envoyer.bind(globalThis)) });
  const fixe = (nom: string, valeur: unknown) =>
    Object.defineProperty(portee, nom, { value: valeur, enumerable: false, configurable: false, writable: false });
  fixe(NOM_PONT_INTERNE, pont);
  fixe(NOM_PONT_PUBLIC, Object.freeze({ core: pont }));
  return true;
}
