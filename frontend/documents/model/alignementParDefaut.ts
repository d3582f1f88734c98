/**
 * Where a column's text sits when nobody chose: numbers to the right, dates, statuses and codes
 * centred, the rest to the left. The field type decides first; the key catches computed and
 * untyped columns whose names say what they hold.
 */
import type { AlignementHorizontal } from '../identity/alignementCellule';
import type { TypeChamp } from '../../model/types';

const TYPES_NOMBRE: readonly (TypeChamp | undefined)[] = ['montant', 'decimal', 'entier'];

// A computed field is numeric by construction, so a wider set of words marks it as a number.
const MOTS_CALCULE_NOMBRE = [
  'total',
  'reste',
  'valeur',
  'montant',
  'cout',
  'recette',
  'solde',
  'net',
  'brut',
  'prix',
  'part',
  'ecart',
  'arriere',
  'avance',
  'moyenne',
  'note',
  'taux',
  'qte',
  'quantite',
  'nb',
  'nombre',
];

const MOTS_NOMBRE = [
  'montant',
  'prix',
  'total',
  'reste',
  'solde',
  'tarif',
  'cout',
  'recette',
  'salaire',
  'frais',
  'ecolage',
  'acompte',
  'versement',
  'qte',
  'quantite',
  'moyenne',
];

const DEBUTS_CODE = ['code', 'ref', 'reference', 'numero', 'num', 'matricule', 'immatriculation', 'prefixe', 'identifiant'];
const MOTS_CENTRE = ['date', 'statut', 'etat'];

const contientUn = (texte: string, mots: readonly string[]) => mots.some((mot) => texte.includes(mot));

export function alignementParDefaut(cle: string, type: TypeChamp | undefined): AlignementHorizontal {
  const minuscule = cle.toLowerCase();
  if (TYPES_NOMBRE.includes(type)) return 'right';
  if (type === 'calcule' ? contientUn(minuscule, MOTS_CALCULE_NOMBRE) : contientUn(minuscule, MOTS_NOMBRE)) return 'right';

  const debut = minuscule.trim();
  if (type === 'date' || type === 'statut') return 'center';
  if (DEBUTS_CODE.some((mot) => debut.startsWith(mot)) || /^id\b/.test(debut)) return 'center';
  if (contientUn(minuscule, MOTS_CENTRE)) return 'center';
  return 'left';
}
