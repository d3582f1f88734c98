/** The page's side of the host: bridge detection, host presence, the sharing calls, browser mode. */
export { pontBureau, texteErreur, type PontHote, type Invoquer } from './pontBureau';
export { pluginAndroid, type PluginVontarNative, type RuntimeNatif } from './pluginAndroid';
export { hotePresent } from './presenceHote';
export { statutParDefaut, PORT_PARTAGE_PAR_DEFAUT, type StatutServeur, type ResultatTirage } from './statutServeur';
export {
  demarrerPartage,
  arreterPartage,
  etatPartage,
  publierInstantane,
  tirerMutations,
  revoquerAppareil,
  type ReponsePublication,
} from './partageHote';
export { installerPontNavigateur } from './pontNavigateur';
