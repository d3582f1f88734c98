/**
 * The owner device's side of team sharing, held by the shell: the server status, the invitation
 * list and the current invitation, the conflicts waiting for a choice, the 2-second pull while the
 * server runs, and the actions of the team screen. The rules themselves live in `sharing/`.
 */
import { useCallback, useEffect, useRef, useState } from 'react';
import type { Compte } from '../../accounts/Compte';
import type { Invitation } from '../../accounts/invitations/Invitation';
import type { Structure } from '../../documents/identity/Structure';
import { hotePresent } from '../../host/hotePresent';
import { statutParDefaut, type StatutServeur } from '../../host/StatutServeur';
import { basculerPartage } from '../../sharing/owner/basculerPartage';
import { construireInstantane } from '../../sharing/owner/construireInstantane';
import { resoudreConflit } from '../../sharing/owner/resoudreConflit';
import { revoquerAppareilWifi } from '../../sharing/owner/revoquerAppareilWifi';
import { lireRefusWifi, texteRefus, viderRefusWifi, type RefusWifi } from '../../sharing/owner/refusWifi';
import { appliquerBoite, marquerAPublier, tirerEtAppliquer } from '../../sharing/owner/tirerEtAppliquer';
import type { exporterPaquet } from '../../sharing/package/exporterPaquet';
import type { Conflit, SessionWifi } from '../../sharing/types';

/** How often the owner pulls the collaborators' changes while sharing. */
export const PERIODE_TIRAGE_MS = 2000;

export interface OptionsPartageProprietaire {
  /** The owner's shell is open (not a collaborator page, ready). */
  actif: boolean;
  compte: Compte | null;
  structure: Structure;
  /** Counts and lists are read again after changes arrived. */
  apresChangements: () => void;
  /** The accounts changed (a collaborator's first access): the shell reads them again. */
  apresComptes: () => void;
}

export function usePartageProprietaire(o: OptionsPartageProprietaire) {
  const [statut, setStatut] = useState<StatutServeur>(statutParDefaut);
  const [invitations, setInvitations] = useState<Invitation[]>([]);
  const [invitationCourante, setInvitationCourante] = useState<Invitation | null>(null);
  const [conflits, setConflits] = useState<Conflit[]>([]);
  // The settled conflict's sentence goes to the team screen's message line.
  const [annonce, setAnnonce] = useState<{ texte: string; numero: number } | null>(null);
  // Collaborator changes refused by the record check, as kept in the database.
  const [refus, setRefus] = useState<RefusWifi[]>([]);

  // Timers and handlers read the latest values without being re-created.
  const courant = useRef({ o, statut, invitations, invitationCourante });
  useEffect(() => {
    courant.current = { o, statut, invitations, invitationCourante };
  });

  const auteur = () => courant.current.o.compte?.identifiant || 'proprietaire';

  // Unreadable invitation entries are said once per new count, not at every 2-second publish.
  const ignoreesSignalees = useRef(0);
  const memoire = () => ({
    invitations: courant.current.invitations,
    structure: courant.current.o.structure,
    surInvitationsIgnorees: (nombre: number) => {
      if (nombre === ignoreesSignalees.current) return;
      ignoreesSignalees.current = nombre;
      const texte = `${nombre} invitation(s) illisible(s) ignorée(s) : le partage continue sans elles. Créez une nouvelle invitation si besoin.`;
      setAnnonce((avant) => ({ texte, numero: (avant?.numero ?? 0) + 1 }));
    },
  });

  /** New refusals: the list is read again and the last one is told on the team screen. */
  const signalerRefus = (nouveaux: readonly RefusWifi[]) => {
    const dernier = nouveaux[nouveaux.length - 1];
    if (!dernier) return;
    const autres = nouveaux.length > 1 ? ` (${nouveaux.length} modifications refusées)` : '';
    setAnnonce((avant) => ({ texte: `${texteRefus(dernier)}${autres}`, numero: (avant?.numero ?? 0) + 1 }));
    void lireRefusWifi()
      .then(setRefus)
      .catch(() => undefined);
  };

  const cycle = useCallback(async () => {
    if (!courant.current.statut.actif || !hotePresent()) return;
    await tirerEtAppliquer({
      memoire,
      surComptes: () => courant.current.o.apresComptes(),
      surInvitations: (liste) => setInvitations(liste),
      surServeur: (sessions, revision) => setStatut((avant) => ({ ...avant, sessions, revision })),
      surChangements: () => courant.current.o.apresChangements(),
      surRefus: signalerRefus,
    });
  }, []);

  // A batch pulled before the page was closed or reloaded is applied before anything else.
  useEffect(() => {
    if (!o.actif) return;
    void lireRefusWifi()
      .then(setRefus)
      .catch(() => undefined);
    void appliquerBoite()
      .then(({ appliques, refus: nouveaux }) => {
        if (appliques > 0) courant.current.o.apresChangements();
        signalerRefus(nouveaux);
      })
      .catch(() => undefined);
  }, [o.actif]);

  useEffect(() => {
    if (!o.actif || !statut.actif || !hotePresent()) return;
    const minuterie = setInterval(() => void cycle(), PERIODE_TIRAGE_MS);
    return () => clearInterval(minuterie);
  }, [o.actif, statut.actif, cycle]);

  /** Something changed locally: the next cycle publishes it, and one runs at once while sharing. */
  const signalerModification = useCallback(() => {
    marquerAPublier();
    void cycle();
  }, [cycle]);

  const publier = useCallback(async () => {
    marquerAPublier();
    await cycle();
  }, [cycle]);

  const basculer = async (): Promise<string> => {
    const issue = await basculerPartage({
      statut: courant.current.statut,
      auteur: auteur(),
      invitationCourante: courant.current.invitationCourante,
      construire: () => construireInstantane(memoire()),
    });
    setStatut(issue.statut);
    setInvitationCourante(issue.invitationCourante);
    return issue.message;
  };

  const revoquer = async (session: SessionWifi): Promise<string> => {
    const message = await revoquerAppareilWifi(session, auteur());
    setStatut((avant) => ({ ...avant, sessions: avant.sessions.filter((s) => (s as SessionWifi).token !== session.token) }));
    return message;
  };

  const importer = async (fichier: File): Promise<string> => {
    // Packages are a team-screen tool: their code arrives with the first one.
    const { importerPaquet } = await import('../../sharing/package/importerPaquet');
    const issue = await importerPaquet(fichier, auteur());
    if (issue.conflits.length > 0) setConflits((avant) => [...avant, ...issue.conflits]);
    if (issue.modifie) {
      marquerAPublier();
      courant.current.o.apresChangements();
    }
    return issue.message;
  };

  const resoudre = async (conflit: Conflit, choix: 'local' | 'distant') => {
    let texte: string;
    try {
      texte = await resoudreConflit(conflit, choix, auteur());
    } catch {
      // Nothing was written: the conflict stays in the list for another try.
      texte = "Le conflit n'a pas pu être enregistré dans la base locale. Vérifiez l'espace disque disponible, puis réessayez.";
      setAnnonce((avant) => ({ texte, numero: (avant?.numero ?? 0) + 1 }));
      return;
    }
    setAnnonce((avant) => ({ texte, numero: (avant?.numero ?? 0) + 1 }));
    setConflits((avant) => avant.filter((c) => c !== conflit));
    signalerModification();
    courant.current.o.apresChangements();
  };

  /** What the start-up read: the stored invitations and a server that may still run after a reload. */
  const demarrer = useCallback((lues: Invitation[], statutLu: StatutServeur) => {
    setInvitations(lues);
    setStatut(statutLu);
  }, []);

  return {
    demarrer,
    statut,
    invitations,
    invitationCourante,
    conflits,
    annonce,
    refus,
    /** The owner has seen the refused changes: the list is emptied. */
    viderRefus: async () => {
      await viderRefusWifi();
      setRefus([]);
    },
    /** The team screen stores the list itself; the shell keeps it in memory. */
    setInvitations,
    setInvitationCourante,
    viderConflits: () => setConflits([]),
    basculer,
    revoquer,
    publier,
    signalerModification,
    exporter: (...portee: Parameters<typeof exporterPaquet>) =>
      import('../../sharing/package/exporterPaquet').then((m) => m.exporterPaquet(...portee)),
    importer,
    resoudre,
    /** After a collaborator is created or invited ('publier'), revoked or reactivated ('publierEtTirer'). */
    apresChangementEquipe: () => void publier(),
  };
}
