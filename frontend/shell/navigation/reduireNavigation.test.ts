import { describe, expect, it } from 'vitest';
import { MAX_PILE_NAVIGATION } from './empiler';
import { ecranAutorise, type Ecran, type Permissions } from './ecrans';
import {
  casRetour,
  etatNavigationInitial,
  reduireNavigation,
  type ActionNavigation,
  type EtatNavigation,
} from './reduireNavigation';

const jouer = (actions: ActionNavigation[], depart: EtatNavigation = etatNavigationInitial('module1')) =>
  actions.reduce(reduireNavigation, depart);
const ecran = (e: Ecran, reinitialiser = false): ActionNavigation => ({
  type: 'aller',
  deplacement: { genre: 'ecran', ecran: e, reinitialiser },
});
const module = (moduleId: string): ActionNavigation => ({ type: 'aller', deplacement: { genre: 'module', moduleId } });
const RECULER: ActionNavigation = { type: 'reculer' };

describe('navigation', () => {
  it('returns from module 2 to module 1, then to the dashboard, then stays', () => {
    let etat = jouer([module('module1'), module('module2')]);
    expect(etat.pile).toEqual([{ ecran: 'accueil' }, { ecran: 'module', moduleId: 'module1' }]);
    etat = reduireNavigation(etat, RECULER);
    expect([etat.ecran, etat.moduleId]).toEqual(['module', 'module1']);
    etat = reduireNavigation(etat, RECULER);
    expect(etat.ecran).toBe('accueil');
    expect(reduireNavigation(etat, RECULER)).toBe(etat);
  });

  it('goes back to the dashboard from a screen reached with an empty stack', () => {
    const etat = jouer([ecran('aide', true), RECULER]);
    expect(etat.ecran).toBe('accueil');
    expect(etat.pile).toEqual([]);
    expect(etat.arrivee).toMatchObject({ ecran: 'accueil', par: 'retour' });
  });

  it('adds no entry when the screen already shown is opened again', () => {
    expect(jouer([ecran('aide'), ecran('aide')]).pile).toEqual([{ ecran: 'accueil' }]);
    expect(jouer([module('module3'), module('module3')]).pile).toEqual([{ ecran: 'accueil' }]);
  });

  it('keeps the 40 most recent locations after 41 moves', () => {
    const allers = Array.from({ length: 41 }, (_, i) => module(`module${(i % 5) + 1}`));
    const etat = jouer(allers);
    expect(etat.pile).toHaveLength(MAX_PILE_NAVIGATION);
    expect(etat.pile[0]).toEqual({ ecran: 'module', moduleId: 'module1' });
    expect(etat.pile.at(-1)).toEqual({ ecran: 'module', moduleId: 'module5' });
  });

  it.each([
    ['opening the dashboard', ecran('accueil')],
    ['a reset', ecran('formation', true)],
  ])('empties the stack on %s', (_cas, action) => {
    expect(jouer([module('module1'), ecran('aide'), action]).pile).toEqual([]);
  });

  it('closes both drawers, resets the sub-view and the dirty flag on every move', () => {
    const etat = jouer([
      module('module1'),
      { type: 'vueModule', vue: 'fiche' },
      { type: 'basculerTiroirPlus' },
      module('module2'),
    ]);
    expect(etat).toMatchObject({ tiroirModules: false, tiroirPlus: false, vueModule: 'liste', formulaireModifie: false });
  });

  it('keeps the sub-view when going back', () => {
    const etat = jouer([module('module1'), ecran('aide'), { type: 'vueModule', vue: 'formulaire' }, RECULER]);
    expect([etat.ecran, etat.vueModule]).toEqual(['module', 'formulaire']);
  });

  it('toggles one drawer and closes the other', () => {
    const etat = jouer([{ type: 'basculerTiroirModules' }, { type: 'basculerTiroirPlus' }]);
    expect([etat.tiroirModules, etat.tiroirPlus]).toEqual([false, true]);
  });
});

describe('unsaved-changes guard', () => {
  const modifie = () =>
    jouer([
      module('module1'),
      { type: 'formulaireModifie', modifie: true },
      { type: 'basculerTiroirModules' },
      module('module2'),
    ]);

  it('holds a move away from an edited form and closes the drawers', () => {
    const etat = modifie();
    expect([etat.ecran, etat.moduleId, etat.tiroirModules]).toEqual(['module', 'module1', false]);
    expect(etat.retenue).toEqual({ genre: 'module', moduleId: 'module2' });
  });

  it('drops the held move on "Continuer la saisie" and keeps the form', () => {
    const etat = reduireNavigation(modifie(), { type: 'continuerSaisie' });
    expect([etat.ecran, etat.moduleId, etat.retenue, etat.formulaireModifie]).toEqual(['module', 'module1', null, true]);
  });

  it('runs the held move on "Quitter sans enregistrer"', () => {
    const etat = reduireNavigation(modifie(), { type: 'quitterSansEnregistrer' });
    expect([etat.ecran, etat.moduleId, etat.retenue, etat.formulaireModifie]).toEqual(['module', 'module2', null, false]);
    expect(etat.pile.at(-1)).toEqual({ ecran: 'module', moduleId: 'module1' });
  });

  it('lets "back" leave an edited form without asking', () => {
    const etat = jouer([module('module1'), { type: 'formulaireModifie', modifie: true }, RECULER]);
    expect(etat.ecran).toBe('accueil');
  });
});

describe('back handler order', () => {
  const rien = {
    calendrierOuvert: false,
    navigationRetenue: false,
    modaleSauvegardeOuverte: false,
    conflitsEnAttente: false,
    tiroirOuvert: false,
  };
  it.each([
    [{ ...rien, calendrierOuvert: true, navigationRetenue: true, tiroirOuvert: true }, 'calendrier'],
    [{ ...rien, navigationRetenue: true, conflitsEnAttente: true }, 'navigationRetenue'],
    [{ ...rien, modaleSauvegardeOuverte: true, conflitsEnAttente: true }, 'modaleSauvegarde'],
    [{ ...rien, conflitsEnAttente: true, tiroirOuvert: true }, 'conflits'],
    [{ ...rien, tiroirOuvert: true }, 'tiroirs'],
    [rien, 'module'],
  ])('%j → %s', (situation, attendu) => {
    expect(casRetour(situation)).toBe(attendu);
  });
});

describe('screen access', () => {
  const aucune: Permissions = {
    peutEcrire: false,
    peutSupprimer: false,
    peutGererEquipe: false,
    peutGererParametres: false,
    peutVoirAudit: false,
  };
  const toutes: Permissions = {
    peutEcrire: true,
    peutSupprimer: true,
    peutGererEquipe: true,
    peutGererParametres: true,
    peutVoirAudit: true,
  };
  it.each([
    ['journal', { ...aucune, peutVoirAudit: true }, false, true],
    ['journal', aucune, false, false],
    ['equipe', { ...aucune, peutGererEquipe: true }, false, true],
    ['parametres', { ...aucune, peutGererEquipe: true }, false, false],
    ['parametres', toutes, true, false],
    ['journal', toutes, true, false],
    ['formation', aucune, true, true],
    ['module', aucune, false, true],
  ] as const)('%s with %j, collaborator %s → %s', (e, permissions, collaborateur, attendu) => {
    expect(ecranAutorise(e, permissions, collaborateur)).toBe(attendu);
  });
});
