/**
 * A collaborator account created on the team screen, with its first invitation. The password
 * and PIN are hashed with one fresh salt; the account, the invitation list and the journal
 * entry are written in one transaction, so a failure leaves nothing half-made.
 */
import { base } from '../store/base';
import { horodatageIso } from '../store/horodatageIso';
import { journaliser } from '../store/journaliser';
import { nouvelUuid } from '../store/nouvelUuid';
import { identifiantNormalise, type Compte, type RoleCompte } from './Compte';
import { hacherSecret, nouveauSel } from './hacherSecret';
import { creerInvitation } from './invitations/creerInvitation';
import type { Invitation } from './invitations/Invitation';
import { ajouterInvitation, ecrireInvitations } from './invitations/listeInvitations';
import { lireComptes, tableComptes } from './tableComptes';

export type RoleCollaborateur = Exclude<RoleCompte, 'proprietaire'>;

/** The roles the creation form offers, with their option texts; the second is preselected. */
export const OPTIONS_ROLE_COLLABORATEUR: readonly (readonly [RoleCollaborateur, string])[] = [
  ['gestionnaire', 'Gestionnaire (écriture + suppression + audit)'],
  ['operateur', 'Opérateur (saisie, sans suppression)'],
  ['lecteur', 'Lecteur (consultation seule)'],
];

export interface DemandeCollaborateur {
  nomComplet: string;
  identifiant: string;
  /** As typed: never trimmed, hashed exactly. */
  motDePasse: string;
  pin: string;
  role: RoleCollaborateur;
  telephoneWhatsapp: string;
}

export interface ContexteCreation {
  /** Journal author: the current account's identifiant. */
  auteur: string;
  /** Base URL of the join link. */
  urlBase: string;
  /** The invitation list in memory, newest first. */
  invitations: readonly Invitation[];
}

export type ResultatCollaborateur =
  | { ok: false; message: string }
  | { ok: true; compte: Compte; invitation: Invitation; invitations: Invitation[]; message: string };

export const MESSAGES_COLLABORATEUR = {
  incomplet:
    "Saisissez le nom complet, l'identifiant, un mot de passe initial (6 caractères min.) et un PIN initial à 6 chiffres.",
  doublon: 'Cet identifiant existe déjà sur cet appareil.',
  hachageImpossible:
    "Le mot de passe et le PIN n'ont pas pu être sécurisés sur cet appareil : aucun collaborateur n'a été créé. Réessayez.",
  enregistrementImpossible:
    "Le collaborateur n'a pas pu être enregistré dans la base locale ; rien n'a été enregistré. Vérifiez l'espace disque disponible, puis réessayez.",
} as const;

const ROLES: readonly string[] = OPTIONS_ROLE_COLLABORATEUR.map(([role]) => role);

class IdentifiantPris extends Error {}

async function identifiantPris(identifiant: string): Promise<boolean> {
  return (await lireComptes()).some((c) => identifiantNormalise(String(c.identifiant ?? '')) === identifiant);
}

export async function creerCollaborateur(
  demande: DemandeCollaborateur,
  contexte: ContexteCreation,
  maintenant: Date = new Date(),
): Promise<ResultatCollaborateur> {
  const nomComplet = demande.nomComplet.trim();
  const identifiant = identifiantNormalise(demande.identifiant);
  if (!nomComplet || !identifiant || demande.motDePasse.length < 6 || !/^\d{6}$/.test(demande.pin))
    return { ok: false, message: MESSAGES_COLLABORATEUR.incomplet };
  if (await identifiantPris(identifiant)) return { ok: false, message: MESSAGES_COLLABORATEUR.doublon };

  let sel: string;
  let pinHash: string;
  let motDePasseHash: string;
  try {
    sel = nouveauSel();
    pinHash = await hacherSecret(demande.pin, sel);
    motDePasseHash = await hacherSecret(demande.motDePasse, sel);
  } catch {
    return { ok: false, message: MESSAGES_COLLABORATEUR.hachageImpossible };
  }

  const telephone = demande.telephoneWhatsapp.trim();
  const compte: Compte = {
    id: nouvelUuid(),
    identifiant,
    nom_affiche: identifiant,
    nom_complet: nomComplet,
    // Only the three collaborator roles: a stray value must never make a second owner.
    role: ROLES.includes(demande.role) ? demande.role : 'lecteur',
    sel_hex: sel,
    pin_hash_hex: pinHash,
    mot_de_passe_hash_hex: motDePasseHash,
    actif: true,
    premier_acces: true,
    telephone_whatsapp: telephone,
    cree_le: horodatageIso(maintenant),
  };
  const invitation = creerInvitation(
    { compteId: compte.id, identifiant, nomComplet, telephoneWhatsapp: telephone, urlBase: contexte.urlBase },
    maintenant,
  );
  const invitations = ajouterInvitation(contexte.invitations, invitation);

  try {
    await base.transaction('rw', [tableComptes(), base.meta, base.journal], async () => {
      // Hashing takes a while: a second submit may have taken the name meanwhile.
      if (await identifiantPris(identifiant)) throw new IdentifiantPris();
      await tableComptes().add(compte);
      await ecrireInvitations(invitations);
      await journaliser(contexte.auteur || 'proprietaire', 'AJOUT_COLLABORATEUR', identifiant, String(compte.role));
    });
  } catch (erreur) {
    if (erreur instanceof IdentifiantPris) return { ok: false, message: MESSAGES_COLLABORATEUR.doublon };
    return { ok: false, message: MESSAGES_COLLABORATEUR.enregistrementImpossible };
  }

  return {
    ok: true,
    compte,
    invitation,
    invitations,
    message: `Collaborateur créé (premier accès protégé). Invitation ${invitation.code} valable 15 minutes prête.`,
  };
}
