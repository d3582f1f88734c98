/**
 * The screens of the shell and what the shell draws around each of them, plus the menu
 * entries that lead to the screens other than the modules.
 */
export type Ecran = 'accueil' | 'module' | 'parametres' | 'equipe' | 'journal' | 'formation' | 'aide' | 'apropos' | 'plan';

export interface DefinitionEcran {
  titreDefaut: string;
  afficherBarreContextuelle: boolean;
  afficherBarreInferieure: boolean;
  afficherBoutonAccueil: boolean;
}

export const ECRANS: Readonly<Record<Ecran, DefinitionEcran>> = {
  accueil: {
    titreDefaut: 'Tableau de bord',
    afficherBarreContextuelle: false,
    afficherBarreInferieure: true,
    afficherBoutonAccueil: false,
  },
  module: {
    titreDefaut: 'Module métier',
    afficherBarreContextuelle: false,
    afficherBarreInferieure: true,
    afficherBoutonAccueil: true,
  },
  parametres: {
    titreDefaut: 'Paramètres',
    afficherBarreContextuelle: true,
    afficherBarreInferieure: false,
    afficherBoutonAccueil: true,
  },
  equipe: {
    titreDefaut: 'Équipe & Wi-Fi local',
    afficherBarreContextuelle: true,
    afficherBarreInferieure: false,
    afficherBoutonAccueil: true,
  },
  journal: {
    titreDefaut: "Journal d'audit SHA-256",
    afficherBarreContextuelle: true,
    afficherBarreInferieure: false,
    afficherBoutonAccueil: true,
  },
  formation: {
    titreDefaut: 'Formation hors ligne',
    afficherBarreContextuelle: true,
    afficherBarreInferieure: false,
    afficherBoutonAccueil: true,
  },
  aide: {
    titreDefaut: 'Aide interactive',
    afficherBarreContextuelle: true,
    afficherBarreInferieure: false,
    afficherBoutonAccueil: true,
  },
  apropos: {
    titreDefaut: 'À propos',
    afficherBarreContextuelle: true,
    afficherBarreInferieure: false,
    afficherBoutonAccueil: true,
  },
  // Reached from the dashboard and the guests module's tools; no menu entry of its own.
  plan: {
    titreDefaut: 'Plan de tables',
    afficherBarreContextuelle: true,
    afficherBarreInferieure: false,
    afficherBoutonAccueil: true,
  },
};

/** The permissions the shell reads by name. */
export interface Permissions {
  peutEcrire: boolean;
  peutSupprimer: boolean;
  peutGererEquipe: boolean;
  peutGererParametres: boolean;
  peutVoirAudit: boolean;
}

/** Whether the signed-in account may open a screen; the three owner screens never open in collaborator mode. */
export function ecranAutorise(ecran: Ecran, permissions: Permissions, modeCollaborateur: boolean): boolean {
  switch (ecran) {
    case 'parametres':
      return permissions.peutGererParametres && !modeCollaborateur;
    case 'equipe':
      return permissions.peutGererEquipe && !modeCollaborateur;
    case 'journal':
      return permissions.peutVoirAudit && !modeCollaborateur;
    default:
      return true;
  }
}

/** A non-module screen as it appears in the three menus. */
export interface EntreeMenu {
  ecran: Exclude<Ecran, 'module'>;
  icone: string;
  libelleTiroir: string;
  libelleBarreLaterale?: string;
  libellePlus: string;
}

export const ENTREES_MENU: readonly EntreeMenu[] = [
  {
    ecran: 'accueil',
    icone: 'accueil',
    libelleTiroir: 'Tableau de bord',
    libelleBarreLaterale: 'Accueil',
    libellePlus: 'Tableau de bord',
  },
  { ecran: 'parametres', icone: 'parametres', libelleTiroir: 'Paramètres', libellePlus: 'Paramètres' },
  {
    ecran: 'equipe',
    icone: 'equipe',
    libelleTiroir: 'Équipe & Wi-Fi',
    libelleBarreLaterale: 'Équipe',
    libellePlus: 'Équipe & Wi-Fi',
  },
  {
    ecran: 'journal',
    icone: 'journal',
    libelleTiroir: 'Journal SHA-256',
    libelleBarreLaterale: 'Audit',
    libellePlus: 'Audit SHA-256',
  },
  {
    ecran: 'formation',
    icone: 'formation',
    libelleTiroir: 'Formation',
    libelleBarreLaterale: 'Formation',
    libellePlus: 'Formation',
  },
  { ecran: 'aide', icone: 'aide', libelleTiroir: 'Aide interactive', libelleBarreLaterale: 'Aide', libellePlus: 'Aide' },
  { ecran: 'apropos', icone: 'info', libelleTiroir: 'À propos', libelleBarreLaterale: 'À propos', libellePlus: 'À propos' },
];

export const entreeMenu = (ecran: EntreeMenu['ecran']): EntreeMenu => ENTREES_MENU.find((e) => e.ecran === ecran)!;
