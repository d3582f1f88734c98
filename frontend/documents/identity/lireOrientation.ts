/**
 * The page orientation remembered per document kind on this device, plus the last one chosen
 * for any kind. Anything unreadable falls back to the recommendation of its kind.
 */
import { ecrireJsonLocal, lireJsonLocal, retirerLocal } from './lireJsonLocal';
import { estObjet } from './estObjet';

export type Orientation = 'portrait' | 'landscape';
export type TypeDocument = 'fiche' | 'liste' | 'vierge' | 'contrat';
export type CleOrientation = TypeDocument | 'derniere';
export type PreferencesOrientation = Record<CleOrientation, Orientation>;

export const CLE_ORIENTATION = 'vontar-doc-orientation-v1';

export const ORIENTATIONS_RECOMMANDEES: Readonly<PreferencesOrientation> = Object.freeze({
  fiche: 'portrait',
  liste: 'landscape',
  vierge: 'landscape',
  contrat: 'portrait',
  derniere: 'portrait',
});

const CLES: readonly CleOrientation[] = ['fiche', 'liste', 'vierge', 'contrat', 'derniere'];

export const LIBELLES_ORIENTATION: Readonly<Record<Orientation, { long: string; court: string }>> = Object.freeze({
  portrait: { long: 'Portrait (A4 vertical)', court: 'Portrait' },
  landscape: { long: 'Paysage (A4 horizontal)', court: 'Paysage' },
});

export function estOrientation(valeur: unknown): valeur is Orientation {
  return valeur === 'portrait' || valeur === 'landscape';
}

export function orientationRecommandee(cle: CleOrientation): Orientation {
  return ORIENTATIONS_RECOMMANDEES[cle];
}

/** Every kind set: the stored choice when it is a known orientation, else the recommendation. */
export function lireOrientations(): PreferencesOrientation {
  const stockees = lireJsonLocal(CLE_ORIENTATION);
  const source = estObjet(stockees) ? stockees : {};
  const resultat = { ...ORIENTATIONS_RECOMMANDEES };
  for (const cle of CLES) {
    const valeur = source[cle];
    if (estOrientation(valeur)) resultat[cle] = valeur;
  }
  return resultat;
}

export function lireOrientation(cle: CleOrientation): Orientation {
  return lireOrientations()[cle];
}

/** Remembers the choice for its kind and as the last one; the new object even when storage fails. */
export function memoriserOrientation(type: TypeDocument, orientation: Orientation): PreferencesOrientation {
  const nouvelles = { ...lireOrientations(), [type]: orientation, derniere: orientation };
  ecrireJsonLocal(CLE_ORIENTATION, nouvelles);
  return nouvelles;
}

export function reinitialiserOrientations(): PreferencesOrientation {
  retirerLocal(CLE_ORIENTATION);
  return { ...ORIENTATIONS_RECOMMANDEES };
}
