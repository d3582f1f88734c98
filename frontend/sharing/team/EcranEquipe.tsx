/**
 * The team screen of the owner device: sharing server, collaborator creation with its
 * invitation, the owner's code check, the accounts, and the sync package buttons. It runs no
 * host command and builds no snapshot: the shell hands it those actions and publishes after
 * the changes reported through `apresChangementEquipe`. Every result goes to one message line.
 */
import { useEffect, useState } from 'react';
import { basculerActifCompte } from '../../accounts/basculerActifCompte';
import type { Compte } from '../../accounts/Compte';
import { creerCollaborateur, type DemandeCollaborateur } from '../../accounts/creerCollaborateur';
import type { Invitation } from '../../accounts/invitations/Invitation';
import { validerCodeInvitation } from '../../accounts/invitations/validerCodeProprietaire';
import { renouvelerInvitation } from '../../accounts/renouvelerInvitation';
import type { Structure } from '../../documents/identity/Structure';
import type { StatutServeur } from '../../host/StatutServeur';
import type { SessionWifi } from '../types';
import { BoutonsPaquetSync } from './BoutonsPaquetSync';
import { CarteCreationCollaborateur } from './CarteCreationCollaborateur';
import { CarteInvitation } from './CarteInvitation';
import { CartePartage } from './CartePartage';
import { ListeRefusWifi } from './ListeRefusWifi';
import type { RefusWifi } from '../owner/refusWifi';
import { FormulaireVerificationCode } from './FormulaireVerificationCode';
import { sessionsWifi } from './sessionsWifi';
import { TableauComptes } from './TableauComptes';
import { urlBaseInvitation } from './urlBaseInvitation';
import './EcranEquipe.css';

export interface ProprietesEcranEquipe {
  compte: Compte;
  comptes: Compte[];
  onComptesModifies: () => Promise<void>;
  structure: Structure;
  prefixeTelephone: string;
  invitations: Invitation[];
  onInvitations: (liste: Invitation[]) => void;
  invitationCourante: Invitation | null;
  onInvitationCourante: (invitation: Invitation | null) => void;
  statutServeur: StatutServeur;
  basculerPartage: () => Promise<string>;
  revoquerAppareil: (session: SessionWifi) => Promise<string>;
  apresChangementEquipe: (genre: 'publier' | 'publierEtTirer') => void;
  exporterPaquet: () => Promise<string>;
  importerPaquet: (fichier: File) => Promise<string>;
  /** A result reached elsewhere (a conflict settled in the dialog) shown in the screen's message line. */
  annonce?: { texte: string; numero: number } | null;
  /** Collaborator changes refused by the record check, and how to empty that list. */
  refusWifi?: readonly RefusWifi[];
  viderRefusWifi?: () => Promise<void>;
}

export const MESSAGES_EQUIPE = {
  echecEnregistrement:
    "La modification n'a pas pu être enregistrée dans la base locale. Vérifiez l'espace disque disponible, puis réessayez.",
  echecRevocationAppareil: "L'appareil n'a pas pu être révoqué : le serveur Wi-Fi local n'a pas répondu. Réessayez.",
} as const;

export function EcranEquipe(proprietes: ProprietesEcranEquipe) {
  const {
    compte,
    comptes,
    onComptesModifies,
    prefixeTelephone,
    invitations,
    onInvitations,
    invitationCourante,
    onInvitationCourante,
    statutServeur,
    apresChangementEquipe,
  } = proprietes;
  const [message, setMessage] = useState('');
  const annonce = proprietes.annonce;
  useEffect(() => {
    if (annonce) setMessage(annonce.texte);
  }, [annonce]);
  const [nomWifi, setNomWifi] = useState('Wi-Fi Équipe');
  const [basculeEnCours, setBasculeEnCours] = useState(false);
  const [compteEnCours, setCompteEnCours] = useState(false);
  // Devices revoked since the last status arrived; the next status no longer lists them.
  const [retirees, setRetirees] = useState<{ source: unknown[]; tokens: string[] }>({ source: [], tokens: [] });

  const auteur = compte.identifiant || 'proprietaire';
  const urlBase = () => urlBaseInvitation(statutServeur, window.location.origin);
  const tokensRetires = retirees.source === statutServeur.sessions ? retirees.tokens : [];
  const sessions = sessionsWifi(statutServeur.sessions).filter((s) => !tokensRetires.includes(s.token));

  /** Runs an action whose failure is a storage or host error the person can only retry. */
  const tenter = async (action: () => Promise<void>, echec: string = MESSAGES_EQUIPE.echecEnregistrement) => {
    try {
      await action();
    } catch {
      setMessage(echec);
    }
  };

  const prendreInvitation = (invitation: Invitation, liste: Invitation[]) => {
    onInvitations(liste);
    onInvitationCourante(invitation);
    apresChangementEquipe('publier');
  };

  const basculer = async () => {
    setBasculeEnCours(true);
    await tenter(async () => setMessage(await proprietes.basculerPartage()));
    setBasculeEnCours(false);
  };

  const revoquerAppareil = (session: SessionWifi) =>
    tenter(async () => {
      const texte = await proprietes.revoquerAppareil(session);
      const source = statutServeur.sessions;
      setRetirees((avant) => ({ source, tokens: [...(avant.source === source ? avant.tokens : []), session.token] }));
      setMessage(texte);
    }, MESSAGES_EQUIPE.echecRevocationAppareil);

  const creer = async (demande: DemandeCollaborateur): Promise<boolean> => {
    let cree = false;
    await tenter(async () => {
      const resultat = await creerCollaborateur(demande, { auteur, urlBase: urlBase(), invitations });
      setMessage(resultat.message);
      if (!resultat.ok) return;
      cree = true;
      prendreInvitation(resultat.invitation, resultat.invitations);
      await onComptesModifies();
    });
    return cree;
  };

  const inviter = (cible: Compte) =>
    tenter(async () => {
      setCompteEnCours(true);
      try {
        const resultat = await renouvelerInvitation(cible, { urlBase: urlBase(), invitations });
        prendreInvitation(resultat.invitation, resultat.invitations);
        setMessage(resultat.message);
      } finally {
        setCompteEnCours(false);
      }
    });

  const basculerCompte = (cible: Compte) =>
    tenter(async () => {
      setCompteEnCours(true);
      try {
        const resultat = await basculerActifCompte(cible, auteur);
        if (!resultat.change) return;
        await onComptesModifies();
        apresChangementEquipe('publierEtTirer');
        setMessage(resultat.message);
      } finally {
        setCompteEnCours(false);
      }
    });

  const validerCode = async (code: string): Promise<boolean> => {
    let valide = false;
    await tenter(async () => {
      const resultat = await validerCodeInvitation(code, invitations);
      setMessage(resultat.message);
      if (!resultat.ok) return;
      valide = true;
      onInvitations(resultat.liste);
      // The server must learn at once that the code is used, not at its next pull.
      apresChangementEquipe('publier');
    });
    return valide;
  };

  return (
    <section className="vontar-ecran-equipe" data-testid="ecran-equipe">
      <CartePartage
        statut={statutServeur}
        sessions={sessions}
        message={message}
        occupe={basculeEnCours}
        onBasculer={() => void basculer()}
        onRevoquer={(session) => void revoquerAppareil(session)}
      />
      <ListeRefusWifi refus={proprietes.refusWifi ?? []} onVider={() => void proprietes.viderRefusWifi?.()} />
      <CarteCreationCollaborateur prefixeTelephone={prefixeTelephone} nomWifi={nomWifi} onNomWifi={setNomWifi} onCreer={creer} />
      {invitationCourante ? (
        <CarteInvitation
          invitation={invitationCourante}
          nomWifi={nomWifi}
          nomProprietaire={compte.nom_complet}
          prefixeTelephone={prefixeTelephone}
          onMessage={setMessage}
        />
      ) : null}
      <FormulaireVerificationCode onValider={validerCode} />
      <TableauComptes
        comptes={comptes}
        occupe={compteEnCours}
        onInviter={(cible) => void inviter(cible)}
        onBasculer={(cible) => void basculerCompte(cible)}
      />
      <BoutonsPaquetSync
        exporterPaquet={proprietes.exporterPaquet}
        importerPaquet={proprietes.importerPaquet}
        onMessage={setMessage}
      />
    </section>
  );
}
