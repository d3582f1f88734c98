export {
  STRUCTURE_DEFAUT,
  CHAMPS_IMAGE,
  estImageEnLigne,
  fusionnerStructure,
  identiteEditable,
  type ChampImage,
  type IdentiteEditable,
  type Structure,
} from './structure';
export { choisirPays } from './countryChoice';
export {
  CLE_STRUCTURE,
  MESSAGE_STRUCTURE_ENREGISTREE,
  enregistrerStructure,
  lireStructure,
  structureEnregistree,
} from './structureStore';
export {
  CLE_ORIENTATION,
  LIBELLES_ORIENTATION,
  ORIENTATIONS_RECOMMANDEES,
  estOrientation,
  lireOrientation,
  lireOrientations,
  memoriserOrientation,
  orientationRecommandee,
  reinitialiserOrientations,
  type CleOrientation,
  type Orientation,
  type PreferencesOrientation,
  type TypeDocument,
} from './orientationPreferences';
export {
  CLE_ALIGNEMENT,
  LIGNE_ENTETE,
  PADDING_DENSITE,
  alignementCellule,
  alignementVide,
  assainirAlignement,
  cleCellule,
  compterPersonnalisations,
  definirCellule,
  definirColonne,
  definirDensite,
  ecrireAlignement,
  effacerTousAlignements,
  lireAlignement,
  reinitialiserAlignement,
  type AlignementHorizontal,
  type AlignementModule,
  type AlignementVertical,
  type Densite,
  type EntreeAlignement,
  type ModificationAlignement,
} from './tableAlignment';
export { TAILLE_MAX_IMAGE, importerImage, type ResultatImportImage } from './imageImport';
export type { RappelEnregistrement, RappelMessage } from './saveFromCard';
export { CarteIdentite } from './CarteIdentite';
export { CarteVisuels } from './CarteVisuels';
export { CarteOrientation } from './CarteOrientation';
export { SelecteurOrientation } from './SelecteurOrientation';
