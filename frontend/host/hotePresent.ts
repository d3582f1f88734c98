/** Whether a host program is there: the desktop bridge or the Android plugin. A collaborator's browser has neither. */
import { pluginAndroid } from './pluginAndroid';
import { pontBureau } from './pontBureau';
import { porteeGlobale, type Portee } from './porteeGlobale';

export function hotePresent(portee: Portee = porteeGlobale()): boolean {
  return pontBureau(portee) !== null || pluginAndroid(portee) !== null;
}
