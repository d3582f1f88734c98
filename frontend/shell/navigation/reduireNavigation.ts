/**
 * Where the shell is and how it moves: screen, module, stack, drawers, the workspace's sub-view
 * and the navigation held by the unsaved-changes guard. A pure reducer, so every move can be
 * checked without a page.
 */
import { emplacement, empiler, reculer, type EntreeNavigation } from './empiler';
import type { VueModule } from '../../workspace/module/reduireEspace';
import type { Ecran } from './ecrans';

/** A navigation the user asked for; held while an edited form is open. */
export type Deplacement = { genre: 'ecran'; ecran: Ecran; reinitialiser?: boolean } | { genre: 'module'; moduleId: string };

/** The last move that actually happened, so the shell can run what each arrival needs. */
export interface Arrivee {
  ecran: Ecran;
  par: 'ouverture' | 'retour';
  numero: number;
}

export interface EtatNavigation {
  ecran: Ecran;
  moduleId: string;
  pile: EntreeNavigation[];
  tiroirModules: boolean;
  tiroirPlus: boolean;
  formulaireModifie: boolean;
  vueModule: VueModule;
  retenue: Deplacement | null;
  arrivee: Arrivee | null;
}

export type ActionNavigation =
  | { type: 'aller'; deplacement: Deplacement }
  | { type: 'quitterSansEnregistrer' }
  | { type: 'continuerSaisie' }
  | { type: 'reculer' }
  | { type: 'basculerTiroirModules' }
  | { type: 'basculerTiroirPlus' }
  | { type: 'fermerTiroirs' }
  | { type: 'formulaireModifie'; modifie: boolean }
  | { type: 'vueModule'; vue: VueModule }
  | { type: 'choisirModule'; moduleId: string };

export function etatNavigationInitial(premierModuleId: string): EtatNavigation {
  return {
    ecran: 'accueil',
    moduleId: premierModuleId,
    pile: [],
    tiroirModules: false,
    tiroirPlus: false,
    formulaireModifie: false,
    vueModule: 'liste',
    retenue: null,
    arrivee: null,
  };
}

function effectuer(etat: EtatNavigation, deplacement: Deplacement): EtatNavigation {
  const courant = emplacement(etat.ecran, etat.moduleId);
  const base = {
    ...etat,
    formulaireModifie: false,
    vueModule: 'liste' as const,
    tiroirModules: false,
    tiroirPlus: false,
    retenue: null,
  };
  const numero = (etat.arrivee?.numero ?? 0) + 1;
  if (deplacement.genre === 'module') {
    const cible = emplacement('module', deplacement.moduleId);
    return {
      ...base,
      pile: empiler(etat.pile, courant, cible),
      ecran: 'module',
      moduleId: deplacement.moduleId,
      arrivee: { ecran: 'module', par: 'ouverture', numero },
    };
  }
  const pile =
    deplacement.reinitialiser || deplacement.ecran === 'accueil'
      ? []
      : empiler(etat.pile, courant, emplacement(deplacement.ecran, etat.moduleId));
  return { ...base, pile, ecran: deplacement.ecran, arrivee: { ecran: deplacement.ecran, par: 'ouverture', numero } };
}

export function reduireNavigation(etat: EtatNavigation, action: ActionNavigation): EtatNavigation {
  switch (action.type) {
    case 'aller':
      if (etat.ecran === 'module' && etat.formulaireModifie) {
        return { ...etat, tiroirModules: false, tiroirPlus: false, retenue: action.deplacement };
      }
      return effectuer(etat, action.deplacement);
    case 'quitterSansEnregistrer':
      return etat.retenue ? effectuer({ ...etat, formulaireModifie: false }, etat.retenue) : etat;
    case 'continuerSaisie':
      return { ...etat, retenue: null };
    case 'reculer': {
      // Going back neither passes the guard nor resets the module's sub-view.
      const { pile, precedent } = reculer(etat.pile, emplacement(etat.ecran, etat.moduleId));
      if (!precedent) return etat;
      return {
        ...etat,
        pile,
        ecran: precedent.ecran,
        moduleId: precedent.ecran === 'module' && precedent.moduleId ? precedent.moduleId : etat.moduleId,
        arrivee: { ecran: precedent.ecran, par: 'retour', numero: (etat.arrivee?.numero ?? 0) + 1 },
      };
    }
    case 'basculerTiroirModules':
      return { ...etat, tiroirModules: !etat.tiroirModules, tiroirPlus: false };
    case 'basculerTiroirPlus':
      return { ...etat, tiroirPlus: !etat.tiroirPlus, tiroirModules: false };
    case 'fermerTiroirs':
      return { ...etat, tiroirModules: false, tiroirPlus: false };
    case 'formulaireModifie':
      return { ...etat, formulaireModifie: action.modifie };
    case 'vueModule':
      return { ...etat, vueModule: action.vue };
    case 'choisirModule':
      return { ...etat, moduleId: action.moduleId };
  }
}

/** The first of the back handler's cases that applies, in the order the shell checks them. */
export type CasRetour = 'calendrier' | 'navigationRetenue' | 'modaleSauvegarde' | 'conflits' | 'tiroirs' | 'module';

export function casRetour(situation: {
  calendrierOuvert: boolean;
  navigationRetenue: boolean;
  modaleSauvegardeOuverte: boolean;
  conflitsEnAttente: boolean;
  tiroirOuvert: boolean;
}): CasRetour {
  if (situation.calendrierOuvert) return 'calendrier';
  if (situation.navigationRetenue) return 'navigationRetenue';
  if (situation.modaleSauvegardeOuverte) return 'modaleSauvegarde';
  if (situation.conflitsEnAttente) return 'conflits';
  if (situation.tiroirOuvert) return 'tiroirs';
  // Then the workspace may close one of its layers; otherwise the stack is popped.
  return 'module';
}
