/**
 * The collaborator session for the shell: runs the start (stored token, then snapshot), the
 * synchronisation every 4 seconds while signed in, and the 5-minute inactivity close, and relays
 * the client's state, conflicts and end-of-session messages as React state.
 */
import { useCallback, useEffect, useRef, useState } from 'react';
import type { Compte } from '../../accounts/Compte';
import { messageExpiration } from '../../accounts/messageExpiration';
import { DELAI_INACTIVITE_COLLABORATEUR_MS, surveillerInactivite } from '../../accounts/surveillerInactivite';
import type { Structure } from '../../documents/identity/Structure';
import type { Valeurs } from '../../model/types';
import type { Conflit, OperationDistante, ResultatEcritureDistante } from '../types';
import {
  creerClientCollaborateur,
  type EtatCollaborateur,
  type OptionsClientCollaborateur,
  type ReponseConnexion,
} from './creerClientCollaborateur';
import type { DetectionCollaborateur } from './detecterCollaborateur';

export const PERIODE_SYNCHRONISATION_MS = 4000;

export interface SessionCollaborateur {
  /** Start-up finished (token checked or absent). */
  pret: boolean;
  /** The account the server returned (no secrets). */
  compte: Compte | null;
  /** The server's identity laid over the defaults. */
  structure: Structure | null;
  /** Shared tables, the offline queue laid over. */
  tables: Record<string, Valeurs[]>;
  enLigne: boolean;
  /** Operations waiting in the offline queue. */
  enAttente: number;
  /** Operations another account left in this device's queue. */
  autresEnAttente: number;
  /** The sentence the join screen shows (why the last session ended). */
  messageRejoindre: string;
  /** Wi-Fi conflicts received, in arrival order. */
  conflits: Conflit[];
  retirerConflit(conflit: Conflit): void;
  surConnecte(reponseLogin: { token: string; compte: Compte; structure?: unknown }): void;
  /** Delivers the queue when it holds anything, else refreshes the snapshot. */
  synchroniser(): Promise<void>;
  deconnecter(message: string): Promise<void>;
  muter(operation: OperationDistante): Promise<ResultatEcritureDistante>;
  /** The collaborator's choice for a Wi-Fi conflict; the conflict then leaves the list. */
  resoudreConflit(conflit: Conflit, choix: 'local' | 'distant'): Promise<void>;
}

export function useCollaborateur(
  actif: boolean,
  detection: DetectionCollaborateur | null,
  options?: OptionsClientCollaborateur,
): SessionCollaborateur {
  const enService = actif && detection?.estSecondaire !== false;
  const [pret, setPret] = useState(!enService);
  const [messageRejoindre, setMessageRejoindre] = useState('');
  const [conflits, setConflits] = useState<Conflit[]>([]);
  const [etat, setEtat] = useState<EtatCollaborateur | null>(null);
  const [client] = useState(() =>
    creerClientCollaborateur(
      {
        surChangement: setEtat,
        surConflits: (nouveaux) => setConflits((avant) => [...avant, ...nouveaux]),
        surFinSession: setMessageRejoindre,
      },
      options,
    ),
  );
  const courant = etat ?? client.etat();

  useEffect(() => {
    if (!enService) return;
    let annule = false;
    void client.demarrer().then((depart) => {
      if (annule) return;
      if (!depart.connecte) setMessageRejoindre(depart.message);
      setPret(true);
    });
    return () => {
      annule = true;
    };
  }, [client, enService]);

  // One synchronisation at a time: a slow network must not pile up requests tick after tick.
  const synchronisation = useRef<Promise<void> | null>(null);
  const synchroniser = useCallback(() => {
    synchronisation.current ??= client.synchroniser().finally(() => {
      synchronisation.current = null;
    });
    return synchronisation.current;
  }, [client]);

  const connecte = enService && courant.jeton !== '' && courant.compte !== null;
  useEffect(() => {
    if (!connecte) return;
    const minuterie = setInterval(() => void synchroniser(), PERIODE_SYNCHRONISATION_MS);
    return () => clearInterval(minuterie);
  }, [connecte, synchroniser]);

  const compteId = connecte ? courant.compte?.id : undefined;
  useEffect(() => {
    if (compteId === undefined) return;
    // A new account (a new sign-in) starts a new watch, its last activity now.
    return surveillerInactivite({
      delaiMs: DELAI_INACTIVITE_COLLABORATEUR_MS,
      onExpire: (cause) => void client.deconnecter(messageExpiration(cause, true)),
    });
  }, [client, compteId]);

  const surConnecte = useCallback(
    (reponse: ReponseConnexion) => {
      setMessageRejoindre('');
      void client.surConnecte(reponse);
    },
    [client],
  );
  const deconnecter = useCallback((message: string) => client.deconnecter(message), [client]);
  const muter = useCallback((operation: OperationDistante) => client.ecritureDistante(operation), [client]);
  const retirerConflit = useCallback((conflit: Conflit) => setConflits((avant) => avant.filter((c) => c !== conflit)), []);
  const resoudreConflit = useCallback(
    async (conflit: Conflit, choix: 'local' | 'distant') => {
      try {
        await client.resoudreConflit(conflit, choix);
      } finally {
        retirerConflit(conflit);
      }
    },
    [client, retirerConflit],
  );

  return {
    pret,
    compte: courant.compte,
    structure: courant.structure,
    tables: courant.tables,
    enLigne: courant.enLigne,
    enAttente: courant.enAttente,
    autresEnAttente: courant.autresEnAttente,
    messageRejoindre,
    conflits,
    retirerConflit,
    surConnecte,
    synchroniser,
    deconnecter,
    muter,
    resoudreConflit,
  };
}
