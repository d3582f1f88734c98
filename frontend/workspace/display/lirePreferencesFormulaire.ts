/**
 * Form display preferences: input height (40-56 px) and label gap (2-16 px), stored
 * as JSON per layout (`vontar-form-affichage`, `vontar-form-affichage-android` on the phone
 * layout) and per account (the key, "-", the account id), applied through the root element's
 * `--vontar-field-height` and `--vontar-label-gap`.
 *
 * Phone reset: a phone that inherited the desktop defaults 44/8 without the user having chosen
 * them reads 40/2 and has the record rewritten.
 */

import {
  cleCompte,
  ecrireCle,
  estTelephone,
  lireCle,
  racineDe,
  stockageDe,
  type EnvironnementAffichage,
  type StockageCles,
} from './EnvironnementAffichage';

export interface PreferencesFormulaire {
  hauteurChampPx: number;
  espacementLibellePx: number;
  personnaliseParUtilisateur: boolean;
  versionSchema: number;
}

export const CLE_FORMULAIRE_BUREAU = 'vontar-form-affichage';
export const CLE_FORMULAIRE_TELEPHONE = 'vontar-form-affichage-android';
export const VERSION_SCHEMA_FORMULAIRE = 2;

export const HAUTEUR_MIN = 40;
export const HAUTEUR_MAX = 56;
export const ESPACEMENT_MIN = 2;
export const ESPACEMENT_MAX = 16;

const DEFAUTS_BUREAU = { hauteurChampPx: 44, espacementLibellePx: 8 };
const DEFAUTS_TELEPHONE = { hauteurChampPx: 40, espacementLibellePx: 2 };

function borner(valeur: number, min: number, max: number): number {
  return Math.min(max, Math.max(min, valeur));
}

function cleDisposition(telephone: boolean): string {
  return telephone ? CLE_FORMULAIRE_TELEPHONE : CLE_FORMULAIRE_BUREAU;
}

function preferences(hauteur: number, espacement: number, personnalise: boolean): PreferencesFormulaire {
  return {
    hauteurChampPx: hauteur,
    espacementLibellePx: espacement,
    personnaliseParUtilisateur: personnalise,
    versionSchema: VERSION_SCHEMA_FORMULAIRE,
  };
}

/** The defaults of the current layout: 44/8 on the desktop, 40/2 on the phone. */
export function preferencesFormulaireParDefaut(env?: EnvironnementAffichage): PreferencesFormulaire {
  const d = estTelephone(env) ? DEFAUTS_TELEPHONE : DEFAUTS_BUREAU;
  return preferences(d.hauteurChampPx, d.espacementLibellePx, false);
}

/** A stored number: missing, zero or unreadable gives the default; then clamped. */
function nombreLu(valeur: unknown, defaut: number, min: number, max: number): number {
  const nombre = typeof valeur === 'number' || typeof valeur === 'string' ? Number(valeur) : Number.NaN;
  return borner(Number.isFinite(nombre) && nombre !== 0 ? nombre : defaut, min, max);
}

/** The text stored for the account, else the device-wide text. */
function texteStocke(stockage: StockageCles | null, cle: string, idCompte?: string): string | null {
  if (idCompte) {
    const parCompte = lireCle(stockage, cleCompte(cle, idCompte));
    if (parCompte !== null) return parCompte;
  }
  return lireCle(stockage, cle);
}

function stocker(stockage: StockageCles | null, cle: string, idCompte: string | undefined, p: PreferencesFormulaire): void {
  const texte = JSON.stringify(p);
  ecrireCle(stockage, cle, texte);
  if (idCompte) ecrireCle(stockage, cleCompte(cle, idCompte), texte);
}

export function lirePreferencesFormulaire(idCompte?: string, env?: EnvironnementAffichage): PreferencesFormulaire {
  const telephone = estTelephone(env);
  const defauts = preferencesFormulaireParDefaut({ ...env, telephone });
  const cle = cleDisposition(telephone);
  const stockage = stockageDe(env);
  const texte = texteStocke(stockage, cle, idCompte);
  if (texte === null) return defauts;

  let enregistre: Record<string, unknown>;
  try {
    const lu: unknown = JSON.parse(texte);
    if (lu === null || typeof lu !== 'object' || Array.isArray(lu)) return defauts;
    enregistre = lu as Record<string, unknown>;
  } catch {
    return defauts;
  }

  const hauteur = nombreLu(enregistre.hauteurChampPx, defauts.hauteurChampPx, HAUTEUR_MIN, HAUTEUR_MAX);
  const espacement = nombreLu(enregistre.espacementLibellePx, defauts.espacementLibellePx, ESPACEMENT_MIN, ESPACEMENT_MAX);
  const personnalise = enregistre.personnaliseParUtilisateur === true;

  if (
    telephone &&
    !personnalise &&
    hauteur === DEFAUTS_BUREAU.hauteurChampPx &&
    espacement === DEFAUTS_BUREAU.espacementLibellePx
  ) {
    const reinitialise = preferences(DEFAUTS_TELEPHONE.hauteurChampPx, DEFAUTS_TELEPHONE.espacementLibellePx, false);
    stocker(stockage, cle, idCompte, reinitialise);
    return reinitialise;
  }
  return preferences(hauteur, espacement, personnalise);
}

/** The stored user-chosen flag of the record the preferences were read from; false if none. */
function drapeauStocke(stockage: StockageCles | null, cle: string, idCompte?: string): boolean {
  const texte = texteStocke(stockage, cle, idCompte);
  if (texte === null) return false;
  try {
    const lu: unknown = JSON.parse(texte);
    return typeof lu === 'object' && lu !== null && (lu as Record<string, unknown>).personnaliseParUtilisateur === true;
  } catch {
    return false;
  }
}

export function appliquerPreferencesFormulaire(
  p: Pick<PreferencesFormulaire, 'hauteurChampPx' | 'espacementLibellePx'>,
  idCompte?: string,
  personnalise?: boolean,
  env?: EnvironnementAffichage,
): PreferencesFormulaire {
  const telephone = estTelephone(env);
  const defauts = preferencesFormulaireParDefaut({ ...env, telephone });
  const hauteur = nombreLu(p.hauteurChampPx, defauts.hauteurChampPx, HAUTEUR_MIN, HAUTEUR_MAX);
  const espacement = nombreLu(p.espacementLibellePx, defauts.espacementLibellePx, ESPACEMENT_MIN, ESPACEMENT_MAX);

  const racine = racineDe(env);
  if (racine) {
    racine.style.setProperty('--vontar-field-height', `${hauteur}px`);
    racine.style.setProperty('--vontar-label-gap', `${espacement}px`);
  }

  const cle = cleDisposition(telephone);
  const stockage = stockageDe(env);
  const drapeau = personnalise ?? drapeauStocke(stockage, cle, idCompte);
  const appliquees = preferences(hauteur, espacement, drapeau);
  stocker(stockage, cle, idCompte, appliquees);
  return appliquees;
}
