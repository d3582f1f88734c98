/**
 * The join screen's rules, apart from the screen: the checks of each form in the order the user
 * meets them, how each answer of the owner device reads, and what the screen remembers between
 * the invitation code and the sign-in. Every refusal that needs no answer from the owner device
 * is given before any request is sent.
 */
import type { Compte } from '../../accounts/Compte';
import { ErreurReseau, type DemandeConnexion, type Reponse } from '../collaborator/clientPartage';

export const MESSAGES_REJOINDRE = {
  codeInvalide: "Saisissez le code d'invitation à 6 chiffres fourni par le Propriétaire.",
  codeRefuse: "Code d'invitation refusé par l'appareil maître.",
  codeReseau: "Impossible de joindre l'appareil maître sur le réseau Wi-Fi local.",
  identifiantVide: 'Saisissez votre identifiant collaborateur.',
  pinInvalide: 'Saisissez votre code PIN à 6 chiffres.',
  compteIntrouvable: "Compte collaborateur introuvable sur l'appareil maître.",
  premierAccesDetecte:
    'Premier accès détecté : définissez votre nouveau mot de passe personnel et votre nouveau PIN à 6 chiffres ci-dessous.',
  motDePasseVide: 'Saisissez votre mot de passe.',
  nouveauMdpCourt: 'Votre nouveau mot de passe personnel doit contenir au moins 6 caractères.',
  confirmationMdp: 'La confirmation du nouveau mot de passe ne correspond pas.',
  mdpIdentique: 'Choisissez un mot de passe différent du mot de passe initial.',
  nouveauPinInvalide: 'Votre nouveau PIN personnel doit comporter exactement 6 chiffres.',
  confirmationPin: 'La confirmation du nouveau PIN ne correspond pas.',
  pinIdentique: 'Choisissez un PIN personnel différent du PIN initial.',
  connexionRefusee: "Connexion refusée par l'appareil maître.",
  connexionReseau: "Erreur de communication avec l'appareil maître sur le Wi-Fi local.",
} as const;

const SIX_CHIFFRES = /^\d{6}$/;

/** What the screen knows of the account after a validated code or a salt request. */
export interface ContexteConnexion {
  identifiant: string;
  nom: string;
  sel: string;
  aMotDePasse: boolean;
  premierAcces: boolean;
  codeValide: string;
}

/** "Connexion directe": nothing known yet, a password expected. */
export const CONTEXTE_DIRECT: ContexteConnexion = {
  identifiant: '',
  nom: '',
  sel: '',
  aMotDePasse: true,
  premierAcces: false,
  codeValide: '',
};

function texte(valeur: unknown): string {
  return typeof valeur === 'string' ? valeur : '';
}

export interface RequetesRejoindre {
  rejoindre(code: string, libelleAppareil: string): Promise<Reponse>;
  lireSel(identifiant: string): Promise<Reponse>;
  seConnecter(demande: DemandeConnexion): Promise<Reponse>;
}

export type IssueCode = { ok: false; message: string } | { ok: true; contexte: ContexteConnexion; information: string };

export async function soumettreCode(code: string, requetes: RequetesRejoindre, libelleAppareil: string): Promise<IssueCode> {
  const saisi = code.trim();
  if (!SIX_CHIFFRES.test(saisi)) return { ok: false, message: MESSAGES_REJOINDRE.codeInvalide };
  let reponse: Reponse;
  try {
    reponse = await requetes.rejoindre(saisi, libelleAppareil);
  } catch (erreur) {
    if (erreur instanceof ErreurReseau) return { ok: false, message: MESSAGES_REJOINDRE.codeReseau };
    throw erreur;
  }
  const identifiant = texte(reponse['identifiant']);
  const sel = texte(reponse['sel_hex']);
  if (reponse['ok'] !== true || !identifiant || !sel)
    return { ok: false, message: texte(reponse['erreur']) || MESSAGES_REJOINDRE.codeRefuse };
  const nom = texte(reponse['nom_complet']) || identifiant;
  const premierAcces = reponse['premier_acces'] === true;
  return {
    ok: true,
    contexte: { identifiant, nom, sel, aMotDePasse: reponse['a_mot_de_passe'] === true, premierAcces, codeValide: saisi },
    information: premierAcces
      ? `Invitation validée pour ${nom}. Connectez-vous et personnalisez immédiatement votre mot de passe et votre PIN.`
      : `Invitation validée pour ${nom}. Saisissez vos identifiants.`,
  };
}

export interface SaisieConnexion {
  identifiant: string;
  motDePasse: string;
  pin: string;
  nouveauMotDePasse: string;
  confirmationMotDePasse: string;
  nouveauPin: string;
  confirmationPin: string;
}

/** The checks that follow the salt: password, then the personal secrets at first access. */
export function verifierSecrets(s: SaisieConnexion, contexte: ContexteConnexion): string | null {
  if (contexte.aMotDePasse && !s.motDePasse) return MESSAGES_REJOINDRE.motDePasseVide;
  if (!contexte.premierAcces) return null;
  if (s.nouveauMotDePasse.length < 6) return MESSAGES_REJOINDRE.nouveauMdpCourt;
  if (s.confirmationMotDePasse !== s.nouveauMotDePasse) return MESSAGES_REJOINDRE.confirmationMdp;
  if (contexte.aMotDePasse && s.nouveauMotDePasse === s.motDePasse) return MESSAGES_REJOINDRE.mdpIdentique;
  if (!SIX_CHIFFRES.test(s.nouveauPin)) return MESSAGES_REJOINDRE.nouveauPinInvalide;
  if (s.confirmationPin !== s.nouveauPin) return MESSAGES_REJOINDRE.confirmationPin;
  if (s.nouveauPin === s.pin) return MESSAGES_REJOINDRE.pinIdentique;
  return null;
}

export interface ReponseConnecte {
  token: string;
  compte: Compte;
  structure?: unknown;
}

export type IssueConnexion =
  | { ok: false; message: string; contexte: ContexteConnexion }
  | { ok: true; reponse: ReponseConnecte; contexte: ContexteConnexion };

export async function soumettreConnexion(
  s: SaisieConnexion,
  depart: ContexteConnexion,
  requetes: RequetesRejoindre,
  libelleAppareil: string,
): Promise<IssueConnexion> {
  let contexte = depart;
  const refus = (message: string): IssueConnexion => ({ ok: false, message, contexte });
  const identifiant = s.identifiant.trim().toLowerCase();
  if (!identifiant) return refus(MESSAGES_REJOINDRE.identifiantVide);
  if (!SIX_CHIFFRES.test(s.pin)) return refus(MESSAGES_REJOINDRE.pinInvalide);
  try {
    if (!contexte.sel) {
      const reponse = await requetes.lireSel(identifiant);
      const sel = texte(reponse['sel_hex']);
      if (reponse['ok'] !== true || !sel) return refus(texte(reponse['erreur']) || MESSAGES_REJOINDRE.compteIntrouvable);
      contexte = {
        ...contexte,
        sel,
        aMotDePasse: reponse['a_mot_de_passe'] === true,
        premierAcces: reponse['premier_acces'] === true,
      };
      if (contexte.premierAcces && (!s.nouveauMotDePasse || !s.nouveauPin)) return refus(MESSAGES_REJOINDRE.premierAccesDetecte);
    }
    const secrets = verifierSecrets(s, contexte);
    if (secrets) return refus(secrets);
    const reponse = await requetes.seConnecter({
      identifiant,
      sel: contexte.sel,
      pin: s.pin,
      motDePasse: contexte.aMotDePasse ? s.motDePasse : '',
      codeInvite: contexte.codeValide,
      premierAcces: contexte.premierAcces,
      nouveauPin: s.nouveauPin,
      nouveauMotDePasse: s.nouveauMotDePasse,
      libelleAppareil,
    });
    const token = texte(reponse['token']);
    const compte = reponse['compte'];
    if (reponse['ok'] !== true || !token || typeof compte !== 'object' || compte === null)
      return refus(texte(reponse['erreur']) || MESSAGES_REJOINDRE.connexionRefusee);
    return { ok: true, contexte, reponse: { token, compte: compte as Compte, structure: reponse['structure'] } };
  } catch (erreur) {
    if (erreur instanceof ErreurReseau) return refus(MESSAGES_REJOINDRE.connexionReseau);
    // A salt the owner device sent malformed cannot hash anything: the sign-in cannot proceed.
    return refus(MESSAGES_REJOINDRE.connexionRefusee);
  }
}
