/**
 * The collaborator's requests to the owner device's sharing server, and how each answer reads.
 * Join, salt and sign-in hand a network failure to their caller as `ErreurReseau` (the join
 * screen has its own sentences); snapshot, mutation and sign-out never throw: a lost network is
 * an answer like the others. A request that hangs (the owner device left the Wi-Fi mid-answer)
 * counts as a network failure after `DELAI_REQUETE_MS`.
 */
import type { Compte } from '../../accounts/Compte';
import { hacherSecret, nouveauSel } from '../../accounts/hacherSecret';
import type { Valeurs } from '../../model/types';
import type { RequeteMutation } from '../types';
import { jetonCollaborateur } from './jetonCollaborateur';
import type { StockageCle } from './fileHorsLigne';

export const DELAI_REQUETE_MS = 15_000;

export const MESSAGES_CLIENT = {
  sessionExpiree: 'Session expirée ou révoquée par le Propriétaire.',
  reseauInaccessible: 'Réseau Wi-Fi temporairement inaccessible.',
  sessionRevoquee: 'Session révoquée ou expirée.',
  refusRole: 'Action refusée pour votre rôle.',
  conflitVersion: 'Conflit de version.',
  horsLigne: 'Hors ligne : opération mise en attente de synchronisation.',
} as const;

/** Where the requests go: the page's own origin by default. */
export interface ConnexionServeur {
  fetch: typeof fetch;
  /** Prefix of every path; empty for the page's own origin. */
  base?: string;
  /** Session storage, where the token is written as soon as a sign-in returns it. */
  stockageSession?: StockageCle;
}

export class ErreurReseau extends Error {
  constructor(cause?: unknown) {
    super('Réseau injoignable', { cause });
    this.name = 'ErreurReseau';
  }
}

export type Reponse = Record<string, unknown>;

interface ReponseLue {
  statut: number;
  corps: Reponse;
}

async function envoyer(c: ConnexionServeur, chemin: string, init: RequestInit): Promise<ReponseLue> {
  const arret = new AbortController();
  const minuterie = setTimeout(() => arret.abort(), DELAI_REQUETE_MS);
  try {
    let reponse: Response;
    try {
      reponse = await c.fetch(`${c.base ?? ''}${chemin}`, { ...init, signal: arret.signal });
    } catch (erreur) {
      throw new ErreurReseau(erreur);
    }
    let corps: Reponse = {};
    try {
      const lu: unknown = await reponse.json();
      if (typeof lu === 'object' && lu !== null && !Array.isArray(lu)) corps = lu as Reponse;
    } catch (erreur) {
      // A body cut by the network is a network failure; a body that is not JSON reads as empty.
      if (arret.signal.aborted || erreur instanceof TypeError) throw new ErreurReseau(erreur);
    }
    return { statut: reponse.status, corps };
  } finally {
    clearTimeout(minuterie);
  }
}

function texte(valeur: unknown): string {
  return typeof valeur === 'string' ? valeur : '';
}

const JSON_ENTETES = { 'Content-Type': 'application/json', Accept: 'application/json' };

/** POST `/api/wifi/rejoindre`: the answer as it came. */
export async function rejoindre(c: ConnexionServeur, code: string, libelleAppareil: string): Promise<Reponse> {
  const { corps } = await envoyer(c, '/api/wifi/rejoindre', {
    method: 'POST',
    headers: JSON_ENTETES,
    body: JSON.stringify({ code: code.trim(), device_label: libelleAppareil }),
  });
  return corps;
}

/** GET `/api/wifi/salt` for the trimmed, lower-cased identifiant. */
export async function lireSel(c: ConnexionServeur, identifiant: string): Promise<Reponse> {
  const cle = encodeURIComponent(identifiant.trim().toLowerCase());
  const { corps } = await envoyer(c, `/api/wifi/salt?identifiant=${cle}`, {
    headers: { Accept: 'application/json' },
    cache: 'no-store',
  });
  return corps;
}

export interface DemandeConnexion {
  identifiant: string;
  sel: string;
  pin: string;
  /** Empty when the account has no password to type. */
  motDePasse: string;
  /** The validated invitation code, or empty. */
  codeInvite: string;
  /** First access: the new secrets are hashed with a new salt and sent along. */
  premierAcces: boolean;
  nouveauPin: string;
  nouveauMotDePasse: string;
  libelleAppareil: string;
}

/**
 * POST `/api/wifi/login`. Every secret is hashed here, in the browser; none leaves the device in
 * clear. A token in the answer is stored at once, before the caller looks at the rest.
 */
export async function seConnecter(c: ConnexionServeur, d: DemandeConnexion): Promise<Reponse> {
  const pinHash = await hacherSecret(d.pin, d.sel);
  const mdpHash = d.motDePasse ? await hacherSecret(d.motDePasse, d.sel) : '';
  let nouveauSelHex = '';
  let nouveauPinHash = '';
  let nouveauMdpHash = '';
  if (d.premierAcces) {
    nouveauSelHex = nouveauSel();
    if (/^\d{6}$/.test(d.nouveauPin)) nouveauPinHash = await hacherSecret(d.nouveauPin, nouveauSelHex);
    if (d.nouveauMotDePasse.length >= 6) nouveauMdpHash = await hacherSecret(d.nouveauMotDePasse, nouveauSelHex);
  }
  const { corps } = await envoyer(c, '/api/wifi/login', {
    method: 'POST',
    headers: JSON_ENTETES,
    body: JSON.stringify({
      identifiant: d.identifiant.trim().toLowerCase(),
      pin_hash_hex: pinHash,
      mot_de_passe_hash_hex: mdpHash,
      code_invite: d.codeInvite,
      nouveau_sel_hex: nouveauSelHex,
      nouveau_pin_hash_hex: nouveauPinHash,
      nouveau_mdp_hash_hex: nouveauMdpHash,
      device_label: d.libelleAppareil,
    }),
  });
  const jeton = texte(corps['token']);
  if (corps['ok'] === true && jeton) jetonCollaborateur.ecrire(c.stockageSession, jeton);
  return corps;
}

export interface ReponseInstantane {
  ok: boolean;
  revoque?: boolean;
  erreur?: string;
  revision?: number;
  structure?: unknown;
  compte?: Compte;
  tables?: Record<string, Valeurs[]>;
  tombstones?: unknown[];
}

function bearer(jeton: string) {
  return { Authorization: `Bearer ${jeton}` };
}

/** GET `/api/wifi/snapshot`. */
export async function lireInstantane(c: ConnexionServeur, jeton: string): Promise<ReponseInstantane> {
  try {
    const { statut, corps } = await envoyer(c, '/api/wifi/snapshot', {
      headers: { ...bearer(jeton), Accept: 'application/json' },
      cache: 'no-store',
    });
    if (statut === 401 || statut === 403)
      return { ok: false, revoque: true, erreur: texte(corps['erreur']) || MESSAGES_CLIENT.sessionExpiree };
    const tables = corps['tables'];
    const compte = corps['compte'];
    return {
      ...corps,
      ok: corps['ok'] === true,
      erreur: texte(corps['erreur']) || undefined,
      compte: typeof compte === 'object' && compte !== null ? (compte as Compte) : undefined,
      tables:
        typeof tables === 'object' && tables !== null && !Array.isArray(tables)
          ? (tables as Record<string, Valeurs[]>)
          : undefined,
    };
  } catch {
    return { ok: false, erreur: MESSAGES_CLIENT.reseauInaccessible };
  }
}

export interface ReponseMutation {
  ok: boolean;
  revoque?: boolean;
  conflit?: boolean;
  horsLigne?: boolean;
  idempotent?: boolean;
  erreur?: string;
  record?: Valeurs;
  current?: Valeurs;
  revision?: number;
}

function objet(valeur: unknown): Valeurs | undefined {
  return typeof valeur === 'object' && valeur !== null && !Array.isArray(valeur) ? (valeur as Valeurs) : undefined;
}

/** POST `/api/wifi/mutate` with `force` added to the request. */
export async function envoyerMutation(
  c: ConnexionServeur,
  jeton: string,
  requete: RequeteMutation,
  force: boolean,
): Promise<ReponseMutation> {
  let lue: ReponseLue;
  try {
    lue = await envoyer(c, '/api/wifi/mutate', {
      method: 'POST',
      headers: { 'Content-Type': 'application/json', ...bearer(jeton) },
      body: JSON.stringify({ ...requete, force }),
    });
  } catch {
    return { ok: false, horsLigne: true, erreur: MESSAGES_CLIENT.horsLigne };
  }
  const { statut, corps } = lue;
  const erreur = texte(corps['erreur']);
  if (statut === 401) return { ok: false, revoque: true, erreur: erreur || MESSAGES_CLIENT.sessionRevoquee };
  if (statut === 403) return { ok: false, erreur: erreur || MESSAGES_CLIENT.refusRole };
  if (statut === 409)
    return {
      ok: false,
      conflit: true,
      current: objet(corps['current']),
      revision: typeof corps['revision'] === 'number' ? corps['revision'] : undefined,
      erreur: erreur || MESSAGES_CLIENT.conflitVersion,
    };
  return {
    ok: corps['ok'] === true,
    idempotent: corps['idempotent'] === true || undefined,
    erreur: erreur || undefined,
    record: objet(corps['record']),
    revision: typeof corps['revision'] === 'number' ? corps['revision'] : undefined,
  };
}

/** Removes the stored token first, then tells the server; any failure is ignored. */
export async function deconnecter(c: ConnexionServeur, jeton: string): Promise<void> {
  jetonCollaborateur.effacer(c.stockageSession);
  if (!jeton) return;
  try {
    await envoyer(c, '/api/wifi/logout', { method: 'POST', headers: bearer(jeton) });
  } catch {
    // The session ends on this device either way; the server lets it expire.
  }
}
