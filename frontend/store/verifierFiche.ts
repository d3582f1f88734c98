/**
 * The check of a record that comes from outside this device (a collaborator's change, a sync
 * package, a backup) before it is stored. Records are flat: every field of the module holds a
 * text, a number, a boolean or nothing, as its type allows, and the envelope fields hold what
 * the write protocol relies on. A value of any other shape (an object such as `{"toString":0}`,
 * a list) would be stored as it is and break every screen that prints it, so such a record is
 * refused whole. A member that no field of the module names is kept only when it is a plain
 * value: an object or a list there is left out of the cleaned record.
 */
import type { DefinitionChamp, DefinitionModule, TypeChamp, Valeurs } from '../model/types';

export type VerificationFiche =
  | { ok: true; fiche: Valeurs; /** Members left out because they were not plain values. */ retires: string[] }
  | { ok: false; raisons: string[] };

type Genre = 'texte' | 'nombre' | 'booleen';

/** What each field type stores; null always stands for "no value". */
const GENRE_PAR_TYPE: Record<TypeChamp, Genre> = {
  texte: 'texte',
  textarea: 'texte',
  select: 'texte',
  statut: 'texte',
  date: 'texte',
  reference: 'texte',
  montant: 'nombre',
  entier: 'nombre',
  decimal: 'nombre',
  calcule: 'nombre',
  booleen: 'booleen',
};

const estObjet = (valeur: unknown): valeur is Record<string, unknown> =>
  typeof valeur === 'object' && valeur !== null && !Array.isArray(valeur);

export const estScalaire = (valeur: unknown): boolean =>
  valeur === null ||
  typeof valeur === 'string' ||
  typeof valeur === 'boolean' ||
  (typeof valeur === 'number' && Number.isFinite(valeur));

/** The kind of a value in words, for the refusal reasons. */
function nature(valeur: unknown): string {
  if (Array.isArray(valeur)) return 'une liste';
  if (valeur === null) return 'null';
  switch (typeof valeur) {
    case 'object':
      return 'un objet';
    case 'string':
      return 'un texte';
    case 'number':
      return Number.isFinite(valeur) ? 'un nombre' : 'un nombre non fini';
    case 'boolean':
      return 'un booléen';
    default:
      return typeof valeur;
  }
}

function valeurAdmise(genre: Genre, valeur: unknown): boolean {
  if (valeur === null) return true;
  switch (genre) {
    case 'texte':
      return typeof valeur === 'string';
    case 'nombre':
      // Numeric inputs leave '' for nothing, and other devices and CSV cells may hold grouped
      // digits ("-1 500"): every screen reads such a text as a number or shows it as it is.
      return (typeof valeur === 'number' && Number.isFinite(valeur)) || typeof valeur === 'string';
    case 'booleen':
      return typeof valeur === 'boolean';
  }
}

const ATTENDU: Record<Genre, string> = {
  texte: 'un texte',
  nombre: 'un nombre ou un texte',
  booleen: 'un booléen',
};

const estTexte = (valeur: unknown): boolean => typeof valeur === 'string';

/** The envelope fields: what each must be when present (`id` must always be). A map, so that
 * a member named like an `Object.prototype` property finds nothing here. */
const ENVELOPPE = new Map<string, { attendu: string; admise: (valeur: unknown) => boolean }>(
  Object.entries({
    id: { attendu: 'un texte non vide', admise: (v: unknown) => typeof v === 'string' && v !== '' },
    op_uuid: { attendu: 'un texte', admise: estTexte },
    version_enregistrement: {
      attendu: 'un nombre entier positif',
      admise: (v: unknown) => typeof v === 'number' && Number.isSafeInteger(v) && v >= 0,
    },
    cree_le: { attendu: 'un texte', admise: estTexte },
    modifie_le: { attendu: 'un texte', admise: estTexte },
    est_exemple: { attendu: 'un booléen', admise: (v: unknown) => typeof v === 'boolean' },
    est_formation: { attendu: 'un booléen', admise: (v: unknown) => typeof v === 'boolean' },
  }),
);

/** A field key as the refusal names it: its label, then its key. */
const nomChamp = (champ: DefinitionChamp): string => `« ${champ.libelle} » (${champ.cle})`;

export function verifierFiche(definition: DefinitionModule, fiche: unknown): VerificationFiche {
  if (!estObjet(fiche)) return { ok: false, raisons: [`La fiche est ${nature(fiche)}, pas un objet.`] };
  const champs = new Map(definition.champs.map((champ) => [champ.cle, champ]));
  const raisons: string[] = [];
  const retires: string[] = [];
  const gardes: [string, unknown][] = [];

  if (!Object.prototype.hasOwnProperty.call(fiche, 'id')) raisons.push('Identifiant (id) manquant.');
  for (const [cle, valeur] of Object.entries(fiche)) {
    const enveloppe = ENVELOPPE.get(cle);
    const champ = champs.get(cle);
    if (enveloppe) {
      if (!enveloppe.admise(valeur)) raisons.push(`${cle} : ${nature(valeur)} au lieu d'${enveloppe.attendu}.`);
    } else if (champ) {
      const genre = GENRE_PAR_TYPE[champ.type ?? 'texte'] ?? 'texte';
      if (!valeurAdmise(genre, valeur)) raisons.push(`${nomChamp(champ)} : ${nature(valeur)} au lieu d'${ATTENDU[genre]}.`);
    } else if (typeof valeur === 'object' && valeur !== null) {
      // JSON holds nothing else that is not a plain value; what it cannot carry at all is the
      // caller's own and left to the store to accept or refuse.
      retires.push(cle);
      continue;
    }
    gardes.push([cle, valeur]);
  }
  if (raisons.length > 0) return { ok: false, raisons };
  // Built member by member, so a member named `__proto__` stays a plain member.
  return { ok: true, fiche: Object.fromEntries(gardes) as Valeurs, retires };
}
