/** Which menu entries an account sees: the owner screens need their permission and the owner device. */
import { ecranAutorise, ENTREES_MENU, type EntreeMenu, type Permissions } from '../navigation/ecrans';

export function entreesVisibles(permissions: Permissions, modeCollaborateur: boolean): EntreeMenu[] {
  return ENTREES_MENU.filter((entree) => ecranAutorise(entree.ecran, permissions, modeCollaborateur));
}
