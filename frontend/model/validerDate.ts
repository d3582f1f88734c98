/**
 * Dates are stored and exchanged as the ten-character text "JJ/MM/AAAA". The ISO form
 * YYYY-MM-DD appears only as the result of the strict check (date pickers, date sorting).
 */

export interface ResultatDate {
  valide: boolean;
  /** French message shown under the input, when not valid. */
  erreur?: string;
  /** YYYY-MM-DD, when valid (strict check only). */
  iso?: string;
}

export interface SegmentDate {
  debut: number;
  fin: number;
}

export const MESSAGES_DATE = {
  format: 'Format attendu : JJ/MM/AAAA (ex. 20/11/2026).',
  mois: 'Le mois doit être compris entre 01 et 12.',
  annee: "L'année doit être comprise entre 1900 et 2100.",
  jour: 'Le jour doit être compris entre 01 et 31.',
  obligatoire: 'La date est obligatoire (format JJ/MM/AAAA).',
} as const;

const FORME_STRICTE = /^(\d{2})\/(\d{2})\/(\d{4})$/;
const DEBUT_ISO = /^(\d{4})-(\d{2})-(\d{2})/;

function deuxChiffres(n: number): string {
  return String(n).padStart(2, '0');
}

/** Today's local calendar date; the clock is a parameter so callers and tests can fix it. */
export function dateDuJour(maintenant: Date = new Date()): string {
  return `${deuxChiffres(maintenant.getDate())}/${deuxChiffres(maintenant.getMonth() + 1)}/${maintenant.getFullYear()}`;
}

function joursDansLeMois(annee: number, mois: number): number {
  const bissextile = (annee % 4 === 0 && annee % 100 !== 0) || annee % 400 === 0;
  const longueurs = [31, bissextile ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31];
  return longueurs[mois - 1] ?? 0;
}

/** Strict check of a complete date. */
export function validerDate(texte: string): ResultatDate {
  const nettoye = String(texte ?? '').trim();
  const morceaux = FORME_STRICTE.exec(nettoye);
  if (!morceaux) return { valide: false, erreur: MESSAGES_DATE.format };
  const [, jj = '', mm = '', aaaa = ''] = morceaux;
  const jour = Number(jj);
  const mois = Number(mm);
  const annee = Number(aaaa);
  if (mois < 1 || mois > 12) return { valide: false, erreur: MESSAGES_DATE.mois };
  if (annee < 1900 || annee > 2100) return { valide: false, erreur: MESSAGES_DATE.annee };
  if (jour < 1 || jour > joursDansLeMois(annee, mois)) {
    return { valide: false, erreur: `La date ${nettoye} n'existe pas dans le calendrier.` };
  }
  return { valide: true, iso: `${aaaa}-${mm}-${jj}` };
}

/**
 * Check while the user types: only what has been typed so far is judged, so a half-typed
 * date stays valid until it is ten characters long.
 */
export function verifierDateEnCours(texte: string, obligatoire = false): ResultatDate {
  const nettoye = String(texte ?? '').trim();
  if (nettoye === '') {
    return obligatoire ? { valide: false, erreur: MESSAGES_DATE.obligatoire } : { valide: true };
  }
  const chiffres = nettoye.replace(/[^0-9]/g, '');
  if (chiffres.length >= 2) {
    const jour = Number(chiffres.slice(0, 2));
    if (jour < 1 || jour > 31) return { valide: false, erreur: MESSAGES_DATE.jour };
  }
  if (chiffres.length >= 4) {
    const mois = Number(chiffres.slice(2, 4));
    if (mois < 1 || mois > 12) return { valide: false, erreur: MESSAGES_DATE.mois };
  }
  if (nettoye.length === 10) return validerDate(nettoye);
  return { valide: true };
}

/** "YYYY-MM-DD..." becomes "DD/MM/YYYY"; any other text comes back untouched. */
export function isoVersDate(texte: string): string {
  const morceaux = DEBUT_ISO.exec(String(texte ?? '').trim());
  if (!morceaux) return texte;
  const [, aaaa = '', mm = '', jj = ''] = morceaux;
  return `${jj}/${mm}/${aaaa}`;
}

/**
 * Masks the raw text of a date input. Typed slashes are dropped and put back by position,
 * so the user may type the digits alone; a pasted ISO date (even with a time) is converted.
 */
export function masquerDate(brut: string): string {
  const texte = String(brut ?? '');
  if (DEBUT_ISO.test(texte.trim())) return isoVersDate(texte);
  const chiffres = texte.replace(/[^0-9]/g, '').slice(0, 8);
  if (chiffres.length <= 2) return chiffres;
  if (chiffres.length <= 4) return `${chiffres.slice(0, 2)}/${chiffres.slice(2)}`;
  return `${chiffres.slice(0, 2)}/${chiffres.slice(2, 4)}/${chiffres.slice(4)}`;
}

/** The part (day, month or year) of a "JJ/MM/AAAA" input to select around the caret. */
export function segmentDate(position: number): SegmentDate {
  if (position <= 2) return { debut: 0, fin: 2 };
  if (position <= 5) return { debut: 3, fin: 5 };
  return { debut: 6, fin: 10 };
}
