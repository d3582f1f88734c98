/**
 * What the first-start assistant collects, its checks and the organisation identity it hands
 * over. Step 2 is optional: its fields start with values that make a usable identity.
 */
import { mentionsDroitePays, paysParCode } from '../../model/pays';
import type { Structure } from '../../documents/identity/Structure';

export type EtapeAssistant = 1 | 2;

export interface EtatAssistant {
  etape: EtapeAssistant;
  identifiant: string;
  pin: string;
  paysCode: string;
  nomOrganisme: string;
  villeSignature: string;
  signataireNom: string;
  signataireFonction: string;
}

export const ETAT_INITIAL_ASSISTANT: Readonly<EtatAssistant> = Object.freeze({
  etape: 1,
  identifiant: 'proprietaire',
  pin: '',
  paysCode: 'CG',
  nomOrganisme: '',
  villeSignature: 'Brazzaville',
  signataireNom: '',
  signataireFonction: 'Le Directeur',
});

export const LONGUEUR_PIN = 6;

export const ERREUR_IDENTIFIANT_VIDE = "L'identifiant Propriétaire est obligatoire.";
export const ERREUR_PIN = 'Le code PIN doit comporter exactement 6 chiffres.';

/** The PIN input keeps digits only, at most six, whatever is typed or pasted. */
export function nettoyerPin(saisie: string): string {
  return saisie.replace(/\D/g, '').slice(0, LONGUEUR_PIN);
}

/** The refusal of a submission, or null when it may go ahead. */
export function erreurSoumission(etat: Pick<EtatAssistant, 'identifiant' | 'pin'>): string | null {
  if (!etat.identifiant.trim()) return ERREUR_IDENTIFIANT_VIDE;
  if (!/^\d{6}$/.test(etat.pin)) return ERREUR_PIN;
  return null;
}

/** The organisation identity built from the assistant's fields (empty ones take a sound value). */
export function structureAssistant(etat: EtatAssistant): Structure {
  const pays = paysParCode(etat.paysCode);
  return {
    nomOrganisme: etat.nomOrganisme.trim() || 'Mon Entreprise',
    niveaux: [],
    paysCode: pays.code,
    devise: pays.deviseAffichee,
    mentionsDroite: mentionsDroitePays(pays),
    villeSignature: etat.villeSignature.trim() || 'Brazzaville',
    signataireTitre: '',
    signataireNom: etat.signataireNom.trim(),
    signataireFonction: etat.signataireFonction.trim() || 'Le Responsable',
    afficherLogo: false,
    apposerSignature: false,
    apposerCachet: false,
  };
}
