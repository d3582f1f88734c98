/**
 * The organisation identity (`structure`): who edits the documents, in which country and
 * currency, and which images go on them. Stored as one settings row; every read lays the stored
 * value over the defaults so that an older or partial record still gives a complete identity.
 */
import { mentionsDroitePays, paysParCode } from '../../model/pays';
import { estObjet } from './estObjet';

export interface Structure {
  nomOrganisme: string;
  niveaux: string[];
  paysCode: string;
  devise: string;
  mentionsDroite: string;
  villeSignature: string;
  signataireTitre: string;
  signataireNom: string;
  signataireFonction: string;
  afficherLogo: boolean;
  logoDataUrl?: string;
  apposerSignature: boolean;
  signatureDataUrl?: string;
  apposerCachet: boolean;
  cachetDataUrl?: string;
}

export type ChampImage = 'logoDataUrl' | 'signatureDataUrl' | 'cachetDataUrl';

const PAYS_DEFAUT = paysParCode('CG');

export const STRUCTURE_DEFAUT: Readonly<Structure> = Object.freeze({
  nomOrganisme: 'Mon Entreprise',
  niveaux: [],
  paysCode: PAYS_DEFAUT.code,
  devise: PAYS_DEFAUT.deviseAffichee,
  mentionsDroite: mentionsDroitePays(PAYS_DEFAUT),
  villeSignature: 'Brazzaville',
  signataireTitre: '',
  signataireNom: '',
  signataireFonction: 'Le Responsable',
  afficherLogo: false,
  apposerSignature: false,
  apposerCachet: false,
});

const CHAMPS_TEXTE = [
  'nomOrganisme',
  'paysCode',
  'devise',
  'mentionsDroite',
  'villeSignature',
  'signataireTitre',
  'signataireNom',
  'signataireFonction',
] as const;

const CHAMPS_BOOLEEN = ['afficherLogo', 'apposerSignature', 'apposerCachet'] as const;

export const CHAMPS_IMAGE: readonly ChampImage[] = ['logoDataUrl', 'signatureDataUrl', 'cachetDataUrl'];

/**
 * Only inline raster images are kept: the renderers would otherwise try to fetch or choke on
 * whatever text an old or foreign record holds in an image field.
 */
export function estImageEnLigne(valeur: unknown): valeur is string {
  return typeof valeur === 'string' && /^data:image\/(png|jpeg|webp);base64,/i.test(valeur);
}

/**
 * A stored value laid over the defaults. A field missing or of the wrong type takes its default;
 * members that are not identity fields are left out.
 */
export function fusionnerStructure(stockee: unknown): Structure {
  const source = estObjet(stockee) ? stockee : {};
  const resultat: Structure = { ...STRUCTURE_DEFAUT, niveaux: [] };
  for (const champ of CHAMPS_TEXTE) {
    const valeur = source[champ];
    if (typeof valeur === 'string') resultat[champ] = valeur;
  }
  for (const champ of CHAMPS_BOOLEEN) {
    const valeur = source[champ];
    if (typeof valeur === 'boolean') resultat[champ] = valeur;
  }
  for (const champ of CHAMPS_IMAGE) {
    const valeur = source[champ];
    if (estImageEnLigne(valeur)) resultat[champ] = valeur;
  }
  if (Array.isArray(source.niveaux)) {
    resultat.niveaux = source.niveaux.filter((ligne): ligne is string => typeof ligne === 'string');
  }
  return resultat;
}

/** The fields the identity card edits; the rest of the identity belongs to other cards. */
export type IdentiteEditable = Pick<
  Structure,
  'nomOrganisme' | 'paysCode' | 'devise' | 'mentionsDroite' | 'villeSignature' | 'signataireFonction' | 'signataireNom'
>;

export function identiteEditable(structure: Structure): IdentiteEditable {
  const { nomOrganisme, paysCode, devise, mentionsDroite, villeSignature, signataireFonction, signataireNom } = structure;
  return { nomOrganisme, paysCode, devise, mentionsDroite, villeSignature, signataireFonction, signataireNom };
}
