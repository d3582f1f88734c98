/**
 * The collaborator device's session with the owner device: token, account, identity, shared
 * tables, online flag and offline queue, and the operations that change them (start, snapshot
 * refresh, remote write, queue flush, conflict resolution, sign-out). Listeners hear about every
 * change, every new conflict and the end of the session; the React hook beside it only relays.
 *
 * The stored queue is the one list every writer shares: a flush removes what it delivered from
 * the queue as stored at its end, so a write queued while the flush was waiting is kept.
 */
import type { Compte } from '../../accounts/Compte';
import { fusionnerStructure, type Structure } from '../../documents/identity/Structure';
import type { Valeurs } from '../../model/types';
import { horodatageIso } from '../../store/horodatageIso';
import { nouvelUuid } from '../../store/nouvelUuid';
import type { Conflit, OperationDistante, RequeteMutation, ResultatEcritureDistante } from '../types';
import { deconnecter, envoyerMutation, lireInstantane, type ConnexionServeur, type ReponseMutation } from './clientPartage';
import { ajouterALaFile, ecrireFile, estDuCompte, lireFile, requeteAEnvoyer, type StockageCle } from './fileHorsLigne';
import { jetonCollaborateur } from './jetonCollaborateur';
import { superposerFile, type TablesPartagees } from './superposerFile';

export const MESSAGES_COLLABORATEUR = {
  sessionInactive: 'Session Wi-Fi non active.',
  sessionTermineeRafraichissement: 'Votre session a été révoquée ou a expiré.',
  sessionTermineeEcriture: 'Session révoquée ou expirée par le Propriétaire.',
  sessionTermineeFile: 'Session révoquée ou expirée.',
  brouillon: 'Hors ligne : opération mise en brouillon local et sera synchronisée au retour du Wi-Fi.',
  conflit: 'Conflit de version détecté (HTTP 409) : choisissez la version à conserver.',
  refus: "Action refusée par l'appareil maître.",
} as const;

export interface EtatCollaborateur {
  jeton: string;
  compte: Compte | null;
  structure: Structure | null;
  tables: TablesPartagees;
  enLigne: boolean;
  /** This account's operations waiting in the offline queue. */
  enAttente: number;
  /** Operations another account left in this device's queue; they wait for that account. */
  autresEnAttente: number;
}

export interface EcouteursCollaborateur {
  /** Any change of the state above. */
  surChangement?: (etat: EtatCollaborateur) => void;
  /** Conflicts found by a write or a flush, in arrival order. */
  surConflits?: (conflits: Conflit[]) => void;
  /** The session ended (revoked, expired, signed out): the join screen shows `message`. */
  surFinSession?: (message: string) => void;
}

export interface OptionsClientCollaborateur extends ConnexionServeur {
  /** localStorage, where the offline queue lives. */
  stockageLocal?: StockageCle;
}

export interface ReponseConnexion {
  token: string;
  compte: Compte;
  structure?: unknown;
}

function stockageGlobal(nom: 'localStorage' | 'sessionStorage'): StockageCle | undefined {
  try {
    return globalThis[nom];
  } catch {
    return undefined;
  }
}

function optionsParDefaut(): OptionsClientCollaborateur {
  return {
    fetch: (...args) => globalThis.fetch(...args),
    stockageLocal: stockageGlobal('localStorage'),
    stockageSession: stockageGlobal('sessionStorage'),
  };
}

function versionDe(fiche: Valeurs | undefined): number | undefined {
  const version = fiche?.['version_enregistrement'];
  return typeof version === 'number' ? version : undefined;
}

function conflitDe(requete: RequeteMutation, reponse: ReponseMutation): Conflit | null {
  if (!reponse.conflit || !reponse.current || !requete.record) return null;
  return {
    id: String(requete.record['id']),
    table: requete.table,
    local: requete.record,
    distant: reponse.current,
    source: 'wifi',
  };
}

export function creerClientCollaborateur(
  ecouteurs: EcouteursCollaborateur = {},
  options: OptionsClientCollaborateur = optionsParDefaut(),
) {
  const etat: EtatCollaborateur = {
    jeton: '',
    compte: null,
    structure: null,
    tables: {},
    enLigne: true,
    enAttente: 0,
    autresEnAttente: 0,
  };

  /** The whole stored queue, every account's. */
  const toutes = () => lireFile(options.stockageLocal);
  /** What the signed-in account (or `compteId`) may send. */
  const file = (compteId = etat.compte?.id) => toutes().filter((entree) => estDuCompte(entree, compteId));
  const compter = () => {
    const stockee = toutes();
    const miennes = stockee.filter((entree) => estDuCompte(entree, etat.compte?.id)).length;
    return { enAttente: miennes, autresEnAttente: stockee.length - miennes };
  };
  Object.assign(etat, compter());
  const changer = (modif: Partial<EtatCollaborateur>) => {
    Object.assign(etat, modif);
    Object.assign(etat, compter());
    ecouteurs.surChangement?.({ ...etat });
  };

  /**
   * Ends the session `jeton` belongs to. An answer that comes back after a sign-out or a new
   * sign-in concerns a session that is already gone, and must not end the current one.
   */
  const finirSession = (jeton: string, message: string) => {
    if (jeton !== etat.jeton) return;
    jetonCollaborateur.effacer(options.stockageSession);
    dejaApplique = null;
    changer({ jeton: '', compte: null, tables: {} });
    ecouteurs.surFinSession?.(message);
  };

  // The server's revision rises with every change it takes in: the same revision over the same
  // queue gives the same tables, so a quiet refresh every 4 s re-renders nothing on the phone.
  let dejaApplique: { revision: number; file: string } | null = null;
  const cleFile = (compteId?: string) =>
    file(compteId)
      .map((requete) => requete.op_uuid)
      .join(',');

  const appliquerInstantane = (reponse: {
    structure?: unknown;
    compte?: Compte;
    tables?: Record<string, Valeurs[]>;
    revision?: number;
  }) => {
    // The account the answer names decides whose queue is laid over its tables.
    const compteId = (reponse.compte ?? etat.compte)?.id;
    const cle = cleFile(compteId);
    if (dejaApplique && etat.compte && reponse.revision === dejaApplique.revision && cle === dejaApplique.file) {
      if (!etat.enLigne) changer({ enLigne: true });
      return;
    }
    dejaApplique = typeof reponse.revision === 'number' && reponse.tables ? { revision: reponse.revision, file: cle } : null;
    const modif: Partial<EtatCollaborateur> = { enLigne: true };
    if (reponse.structure !== undefined) modif.structure = fusionnerStructure(reponse.structure);
    if (reponse.compte) modif.compte = reponse.compte;
    if (reponse.tables) modif.tables = superposerFile(reponse.tables, file(compteId));
    changer(modif);
  };

  /** Queues a request this device could not deliver and shows it at once. */
  const mettreEnFile = (requete: RequeteMutation) => {
    ecrireFile(options.stockageLocal, ajouterALaFile(toutes(), { ...requete, compte_id: etat.compte?.id }));
    changer({ enLigne: false, tables: superposerFile(etat.tables, [requete]) });
  };

  async function rafraichirInstantane(): Promise<void> {
    const jeton = etat.jeton;
    if (!jeton) return;
    const reponse = await lireInstantane(options, jeton);
    if (jeton !== etat.jeton) return;
    if (reponse.revoque) return finirSession(jeton, reponse.erreur || MESSAGES_COLLABORATEUR.sessionTermineeRafraichissement);
    if (!reponse.ok) return changer({ enLigne: false });
    appliquerInstantane(reponse);
  }

  async function viderFile(): Promise<void> {
    const jeton = etat.jeton;
    const aEnvoyer = file();
    if (!jeton || aEnvoyer.length === 0) return;
    const livrees = new Set<string>();
    const conflits: Conflit[] = [];
    let reseauPerdu = false;
    for (const requete of aEnvoyer) {
      // Signed out meanwhile: what is left waits for the next session.
      if (jeton !== etat.jeton) break;
      const reponse = await envoyerMutation(options, jeton, requeteAEnvoyer(requete), false);
      if (reponse.revoque) {
        // The queue stays whole: what was accepted is recognised by its op_uuid next time.
        return finirSession(jeton, reponse.erreur || MESSAGES_COLLABORATEUR.sessionTermineeFile);
      }
      if (reponse.horsLigne) {
        reseauPerdu = true;
        break;
      }
      const conflit = conflitDe(requete, reponse);
      if (conflit) conflits.push(conflit);
      livrees.add(requete.op_uuid);
    }
    ecrireFile(
      options.stockageLocal,
      toutes().filter((requete) => !livrees.has(requete.op_uuid)),
    );
    if (conflits.length > 0) ecouteurs.surConflits?.(conflits);
    if (reseauPerdu) return changer({ enLigne: false });
    changer({});
    await rafraichirInstantane();
  }

  async function ecritureDistante(operation: OperationDistante): Promise<ResultatEcritureDistante> {
    const jeton = etat.jeton;
    if (!jeton) return { ok: false, message: MESSAGES_COLLABORATEUR.sessionInactive };
    const record = operation.type === 'upsert' ? operation.record : undefined;
    const opUuid = typeof record?.['op_uuid'] === 'string' && record['op_uuid'] ? record['op_uuid'] : nouvelUuid();
    const requete: RequeteMutation = { op_uuid: opUuid, type: operation.type, table: operation.table, cree_le: horodatageIso() };
    if (operation.type === 'upsert') {
      requete.record = operation.record;
      if (operation.base_version !== undefined) requete.base_version = operation.base_version;
    } else requete.id = operation.id;

    const reponse = await envoyerMutation(options, jeton, requete, false);
    if (reponse.revoque) {
      finirSession(jeton, reponse.erreur || MESSAGES_COLLABORATEUR.sessionTermineeEcriture);
      return { ok: false, message: reponse.erreur };
    }
    if (reponse.horsLigne) {
      mettreEnFile(requete);
      return { ok: true, horsLigne: true, record, message: MESSAGES_COLLABORATEUR.brouillon };
    }
    const conflit = conflitDe(requete, reponse);
    if (conflit) {
      ecouteurs.surConflits?.([conflit]);
      return { ok: false, conflit: true, message: MESSAGES_COLLABORATEUR.conflit };
    }
    if (reponse.ok) {
      changer({ enLigne: true });
      await rafraichirInstantane();
      return { ok: true, record: reponse.record ?? record };
    }
    return { ok: false, message: reponse.erreur || MESSAGES_COLLABORATEUR.refus };
  }

  return {
    etat: (): EtatCollaborateur => ({ ...etat, ...compter() }),

    /**
     * The collaborator start: with a stored token, the snapshot decides whether the session goes
     * on. Answers the message for the join screen (empty when none).
     */
    async demarrer(): Promise<{ connecte: boolean; message: string }> {
      const jeton = jetonCollaborateur.lire(options.stockageSession);
      if (!jeton) return { connecte: false, message: '' };
      const reponse = await lireInstantane(options, jeton);
      if (reponse.ok && reponse.compte) {
        etat.jeton = jeton;
        appliquerInstantane(reponse);
        return { connecte: true, message: '' };
      }
      jetonCollaborateur.effacer(options.stockageSession);
      return { connecte: false, message: reponse.erreur ?? '' };
    },

    /** After the join screen signed in (the token is already stored). */
    async surConnecte(reponse: ReponseConnexion): Promise<void> {
      jetonCollaborateur.ecrire(options.stockageSession, reponse.token);
      etat.jeton = reponse.token;
      changer({ compte: reponse.compte, structure: fusionnerStructure(reponse.structure), enLigne: true });
      await rafraichirInstantane();
    },

    rafraichirInstantane,
    viderFile,
    /** The timer's and the banner's choice: deliver the queue when it holds anything, else refresh. */
    synchroniser: (): Promise<void> => (file().length > 0 ? viderFile() : rafraichirInstantane()),
    ecritureDistante,

    /**
     * The collaborator's side of a Wi-Fi conflict. Keeping the local version sends it with
     * `force`; when that cannot be delivered it waits in the queue, based on the server's version,
     * so the choice is not lost with the network.
     */
    async resoudreConflit(conflit: Conflit, choix: 'local' | 'distant'): Promise<void> {
      const jeton = etat.jeton;
      if (!jeton || conflit.source !== 'wifi') return;
      const restante = toutes().filter(
        (requete) =>
          !(
            estDuCompte(requete, etat.compte?.id) &&
            requete.type === 'upsert' &&
            requete.table === conflit.table &&
            requete.record?.['id'] === conflit.id
          ),
      );
      ecrireFile(options.stockageLocal, restante);
      if (choix === 'local') {
        const requete: RequeteMutation = {
          op_uuid: nouvelUuid(),
          type: 'upsert',
          table: conflit.table,
          record: conflit.local,
          base_version: versionDe(conflit.distant),
          cree_le: horodatageIso(),
        };
        const reponse = await envoyerMutation(options, jeton, requete, true);
        if (reponse.revoque) return finirSession(jeton, reponse.erreur || MESSAGES_COLLABORATEUR.sessionTermineeEcriture);
        if (reponse.horsLigne) return mettreEnFile(requete);
      }
      changer({});
      await rafraichirInstantane();
    },

    /** Ends the session on this device and tells the server; the queue waits for its account. */
    async deconnecter(message: string): Promise<void> {
      const jeton = etat.jeton;
      etat.jeton = '';
      await deconnecter(options, jeton);
      dejaApplique = null;
      changer({ compte: null, tables: {} });
      ecouteurs.surFinSession?.(message);
    },
  };
}

export type ClientCollaborateur = ReturnType<typeof creerClientCollaborateur>;
