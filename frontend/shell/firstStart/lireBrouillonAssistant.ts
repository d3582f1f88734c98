/**
 * The assistant's draft: what was typed, kept on the device so that a reload or a restart
 * during the first start comes back to the same step and values. The PIN is a secret and is
 * never written here; it has to be typed again after a reload.
 */
import { ecrireJsonLocal, lireJsonLocal, retirerLocal } from '../../documents/identity/lireJsonLocal';
import { estObjet } from '../../documents/identity/estObjet';
import type { EtapeAssistant, EtatAssistant } from './EtatAssistant';

export const CLE_BROUILLON_ASSISTANT = 'vontar-assistant-draft-v1';

export interface BrouillonAssistant {
  etape: number;
  identifiant: string;
  nomOrganisme: string;
  paysCode: string;
  villeSignature: string;
  signataireNom: string;
  signataireFonction: string;
}

const CHAMPS_TEXTE = [
  'identifiant',
  'nomOrganisme',
  'paysCode',
  'villeSignature',
  'signataireNom',
  'signataireFonction',
] as const;

/** Exactly the drafted keys, built field by field so nothing else (the PIN) can slip in. */
export function brouillonDe(etat: EtatAssistant): BrouillonAssistant {
  return {
    etape: etat.etape,
    identifiant: etat.identifiant,
    nomOrganisme: etat.nomOrganisme,
    paysCode: etat.paysCode,
    villeSignature: etat.villeSignature,
    signataireNom: etat.signataireNom,
    signataireFonction: etat.signataireFonction,
  };
}

function estEtape(valeur: unknown): valeur is EtapeAssistant {
  return valeur === 1 || valeur === 2;
}

/**
 * The initial state with each well-typed drafted value over it. Anything else in the draft,
 * including a PIN, is ignored; a step other than 1 or 2 is ignored too, since no screen exists
 * for it.
 */
export function reprendreBrouillon(initial: EtatAssistant, brouillon: unknown): EtatAssistant {
  if (!estObjet(brouillon)) return { ...initial };
  const etat: EtatAssistant = { ...initial };
  if (estEtape(brouillon.etape)) etat.etape = brouillon.etape;
  for (const champ of CHAMPS_TEXTE) {
    const valeur = brouillon[champ];
    if (typeof valeur === 'string') etat[champ] = valeur;
  }
  return etat;
}

export function lireBrouillonAssistant(initial: EtatAssistant): EtatAssistant {
  return reprendreBrouillon(initial, lireJsonLocal(CLE_BROUILLON_ASSISTANT));
}

export function ecrireBrouillonAssistant(etat: EtatAssistant): void {
  ecrireJsonLocal(CLE_BROUILLON_ASSISTANT, brouillonDe(etat));
}

export function effacerBrouillonAssistant(): void {
  retirerLocal(CLE_BROUILLON_ASSISTANT);
}
