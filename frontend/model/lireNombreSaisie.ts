/**
 * What a numeric input (entier, montant, decimal) shows and what it stores. While focused the
 * input shows the raw value so the user edits digits; unfocused it shows grouped digits.
 */

import { chiffresEntier, grouperChiffres } from './formaterMontant';
import type { TypeChamp } from './types';

const BLANCS = /[\s\u00A0\u202F]/g;

const FORMAT_DECIMAL = new Intl.NumberFormat('fr-FR', {
  maximumFractionDigits: 4,
  // Without this a tiny negative value rounded to zero would show as "-0".
  signDisplay: 'negative',
});

export function formaterNombreSaisie(valeur: unknown, type: TypeChamp | undefined, focus: boolean): string {
  if (valeur === undefined || valeur === null || valeur === '') return '';
  const brut = String(valeur);
  if (focus) return brut;
  const nettoye = brut.replace(BLANCS, '').replace(',', '.');
  // An empty text is not a number, although Number('') is 0.
  const nombre = nettoye === '' ? Number.NaN : Number(nettoye);
  if (!Number.isFinite(nombre)) return brut;
  if (type === 'decimal') {
    // French grouping uses no-break spaces (U+00A0, or U+202F in recent ICU data); inputs show
    // plain spaces, like the whole-number inputs.
    return FORMAT_DECIMAL.format(nombre).replace(/[\u00A0\u202F]/g, ' ');
  }
  const entier = Math.trunc(nombre);
  const signe = entier < 0 ? '-' : '';
  return `${signe}${grouperChiffres(chiffresEntier(Math.abs(entier)))}`;
}

/** The value stored for a typed text: a number, or '' for an empty or unreadable entry. */
export function lireNombreSaisie(texte: string, decimales: boolean): number | '' {
  const sansBlancs = String(texte ?? '')
    .replace(BLANCS, '')
    .replace(',', '.');
  const garde = sansBlancs.replace(decimales ? /[^0-9.-]/g : /[^0-9-]/g, '');
  if (garde === '' || garde === '-' || garde === '.' || garde === '-.') return '';
  const nombre = Number(garde);
  return Number.isFinite(nombre) ? nombre : '';
}
