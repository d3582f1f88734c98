/** What the frame components (header, drawers, bars) read from the shell and the moves they ask for. */
import type { DefinitionModule } from '../../model/types';
import type { Permissions } from '../navigation/ecrans';
import type { Deplacement, EtatNavigation } from '../navigation/reduireNavigation';

export interface CompteAffiche {
  identifiant: string;
  nom_complet: string;
  role: string;
}

export interface ContexteCadre {
  navigation: EtatNavigation;
  permissions: Permissions;
  modeCollaborateur: boolean;
  compte: CompteAffiche | null;
  theme: 'clair' | 'sombre';
  modules: readonly DefinitionModule[];
  barreLateralePliee: boolean;
  aller: (deplacement: Deplacement) => void;
  reculer: () => void;
  basculerTheme: () => void;
  verrouiller: () => void;
  basculerTiroirModules: () => void;
  basculerTiroirPlus: () => void;
  fermerTiroirs: () => void;
  basculerBarreLaterale: () => void;
}

export const ouvrirModule = (c: ContexteCadre, moduleId: string) => c.aller({ genre: 'module', moduleId });

export const moduleActif = (c: ContexteCadre, moduleId: string) =>
  c.navigation.ecran === 'module' && c.navigation.moduleId === moduleId;
