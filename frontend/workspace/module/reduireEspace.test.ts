import { describe, expect, it } from 'vitest';
import { permissionsDe } from '../../accounts/permissionsDe';
import { CEREMONIES } from '../../model/catalogue/ceremonies';
import { INVITES } from '../../model/catalogue/invites';
import type { Valeurs } from '../../model/types';
import type { PremierEcran } from '../../store/premierEcran';
import { fichesExemples } from '../../testing/fichesExemples';
import { etatVueOuverture } from './memoireVuesModules';
import { MESSAGES_ESPACE } from './preparerEnregistrement';
import {
  actionRefermer,
  brouillonAEcrire,
  coucheARefermer,
  etatEspaceInitial,
  listePartielle,
  reduireEspace,
  type ActionEspace,
  type EtatEspace,
} from './reduireEspace';

const [C1, C2, C3] = fichesExemples(CEREMONIES) as [Valeurs, Valeurs, Valeurs];

function etat(role: string | undefined, changes: Partial<EtatEspace> = {}): EtatEspace {
  return { ...etatEspaceInitial(permissionsDe(role), etatVueOuverture(CEREMONIES)), ...changes };
}

function apres(depart: EtatEspace, ...actions: ActionEspace[]): EtatEspace {
  return actions.reduce(reduireEspace, depart);
}

const enFormulaire = (changes: Partial<EtatEspace> = {}) =>
  etat('proprietaire', { vue: 'formulaire', valeursForm: { intitule_etape: 'Dot' }, ...changes });

describe('workspace transitions', () => {
  // [case, role, start, actions, expected part of the state]
  it.each<[string, string | undefined, Partial<EtatEspace>, ActionEspace[], Partial<EtatEspace>]>([
    [
      'a new form opens empty of errors and unchanged',
      'operateur',
      { erreursForm: { x: 'e' } },
      [{ type: 'nouvelleFiche', valeurs: { a: 1 } }],
      { vue: 'formulaire', valeursForm: { a: 1 }, idEdite: null, versionBase: 0, erreursForm: {}, modifie: false },
    ],
    [
      'a reader cannot open a new form',
      'lecteur',
      {},
      [{ type: 'nouvelleFiche', valeurs: {} }],
      { vue: 'liste', message: { texte: MESSAGES_ESPACE.refusCreation, genre: 'erreur' } },
    ],
    [
      'an unknown role reads only',
      'administrateur',
      {},
      [{ type: 'nouvelleFiche', valeurs: {} }],
      { vue: 'liste', message: { texte: MESSAGES_ESPACE.refusCreation, genre: 'erreur' } },
    ],
    [
      'a missing role reads only',
      undefined,
      {},
      [{ type: 'modifierFiche', id: 'x', versionBase: 1, valeurs: {} }],
      { vue: 'liste', message: { texte: MESSAGES_ESPACE.refusModification, genre: 'erreur' } },
    ],
    [
      'editing carries the id and base version, and closes the row sheet',
      'gestionnaire',
      { menuLigne: 'x' },
      [{ type: 'modifierFiche', id: 'x', versionBase: 4, valeurs: { id: 'x' } }],
      { vue: 'formulaire', idEdite: 'x', versionBase: 4, menuLigne: null },
    ],
    [
      'a change marks the form changed',
      'proprietaire',
      { vue: 'formulaire' },
      [{ type: 'changerValeur', cle: 'lieu', valeur: 'Brazzaville' }],
      { valeursForm: { lieu: 'Brazzaville' }, modifie: true },
    ],
    [
      'a change outside the form is ignored',
      'proprietaire',
      {},
      [{ type: 'changerValeur', cle: 'lieu', valeur: 'x' }],
      { valeursForm: {}, modifie: false },
    ],
    [
      'closing a changed form asks first',
      'proprietaire',
      enFormulaire({ modifie: true }),
      [{ type: 'fermerSousVue', force: false }],
      { vue: 'formulaire', protectionOuverte: true },
    ],
    [
      '"Continuer la saisie" keeps the form',
      'proprietaire',
      enFormulaire({ modifie: true }),
      [{ type: 'fermerSousVue', force: false }, { type: 'continuerSaisie' }],
      { vue: 'formulaire', protectionOuverte: false, modifie: true },
    ],
    [
      '"Abandonner" closes the form',
      'proprietaire',
      enFormulaire({ modifie: true, idEdite: 'x', versionBase: 2 }),
      [
        { type: 'fermerSousVue', force: false },
        { type: 'fermerSousVue', force: true },
      ],
      { vue: 'liste', protectionOuverte: false, modifie: false, idEdite: null, versionBase: 0 },
    ],
    [
      'an unchanged form closes at once',
      'proprietaire',
      enFormulaire(),
      [{ type: 'fermerSousVue', force: false }],
      { vue: 'liste' },
    ],
    [
      'field errors close the dialog and keep the form',
      'proprietaire',
      enFormulaire({ modifie: true, protectionOuverte: true }),
      [{ type: 'erreursFormulaire', erreurs: { lieu: 'obligatoire' } }],
      { vue: 'formulaire', protectionOuverte: false, erreursForm: { lieu: 'obligatoire' } },
    ],
    [
      'a refused write keeps the form and its values',
      'proprietaire',
      enFormulaire({ modifie: true, protectionOuverte: true }),
      [{ type: 'enregistrementEchec', message: 'Refusé.', conflit: false }],
      {
        vue: 'formulaire',
        modifie: true,
        protectionOuverte: false,
        valeursForm: { intitule_etape: 'Dot' },
        message: { texte: 'Refusé.', genre: 'erreur' },
      },
    ],
    [
      'a conflict abandons the form',
      'proprietaire',
      enFormulaire({ modifie: true, idEdite: 'x', versionBase: 3 }),
      [{ type: 'enregistrementEchec', message: 'Conflit.', conflit: true }],
      { vue: 'liste', modifie: false, idEdite: null, versionBase: 0, message: { texte: 'Conflit.', genre: 'erreur' } },
    ],
    [
      'a save returns to the list with the record current',
      'proprietaire',
      enFormulaire({ modifie: true, idEdite: 'x' }),
      [{ type: 'enregistre', fiche: C1, message: 'ok' }],
      { vue: 'liste', courante: C1, modifie: false, idEdite: null, message: { texte: 'ok', genre: 'succes' } },
    ],
    [
      'an operator may not ask for a deletion',
      'operateur',
      { menuLigne: 'x' },
      [{ type: 'demanderSuppression', ids: ['x'], libelle: 'x' }],
      { demandeSuppression: null, menuLigne: null, message: { texte: MESSAGES_ESPACE.refusSuppression, genre: 'erreur' } },
    ],
    [
      'an empty selection asks nothing',
      'proprietaire',
      {},
      [{ type: 'demanderSuppression', ids: [], libelle: '' }],
      { demandeSuppression: null },
    ],
    [
      'deleting the open record returns to the list and leaves the selection',
      'gestionnaire',
      { vue: 'fiche', courante: C1, selection: new Set([String(C1['id']), String(C2['id'])]) },
      [
        { type: 'demanderSuppression', ids: [String(C1['id'])], libelle: 'cette fiche' },
        { type: 'suppressionDebut' },
        { type: 'supprime', ids: [String(C1['id'])], message: '1 élément(s) supprimé(s) définitivement.' },
      ],
      {
        vue: 'liste',
        courante: null,
        demandeSuppression: null,
        suppressionEnCours: false,
        selection: new Set([String(C2['id'])]),
      },
    ],
    [
      'deleting another record keeps the detail view',
      'proprietaire',
      { vue: 'fiche', courante: C1 },
      [{ type: 'supprime', ids: [String(C2['id'])], message: 'ok' }],
      { vue: 'fiche', courante: C1 },
    ],
    [
      'a failed deletion closes the dialog with its message',
      'proprietaire',
      { demandeSuppression: { ids: ['x'], libelle: 'x' }, suppressionEnCours: true },
      [{ type: 'suppressionEchec', message: 'Non.' }],
      { demandeSuppression: null, suppressionEnCours: false, message: { texte: 'Non.', genre: 'erreur' } },
    ],
    [
      'a deletion stopped part way unselects the ids already deleted and leaves their detail view',
      'proprietaire',
      {
        vue: 'fiche',
        courante: C1,
        selection: new Set([String(C1['id']), String(C2['id']), String(C3['id'])]),
        demandeSuppression: { ids: [String(C1['id']), String(C2['id']), String(C3['id'])], libelle: '3' },
        suppressionEnCours: true,
      },
      [{ type: 'suppressionEchec', message: 'Non.', supprimes: [String(C1['id'])] }],
      { vue: 'liste', courante: null, selection: new Set([String(C2['id']), String(C3['id'])]), demandeSuppression: null },
    ],
    [
      'a read without the record whose row sheet is open closes the sheet',
      'proprietaire',
      { menuLigne: String(C2['id']) },
      [{ type: 'lectureFin', fiches: [C1, C3], references: {} }],
      { menuLigne: null },
    ],
    [
      'a read that still holds the record keeps its row sheet open',
      'proprietaire',
      { menuLigne: String(C2['id']) },
      [{ type: 'lectureFin', fiches: [C1, C2], references: {} }],
      { menuLigne: String(C2['id']) },
    ],
    [
      'select all, then all again clears',
      'proprietaire',
      {},
      [
        { type: 'basculerTout', visibles: ['a', 'b'] },
        { type: 'basculerTout', visibles: ['a', 'b'] },
      ],
      { selection: new Set() },
    ],
    [
      'select all completes a partial selection',
      'proprietaire',
      { selection: new Set(['a']) },
      [{ type: 'basculerTout', visibles: ['a', 'b'] }],
      { selection: new Set(['a', 'b']) },
    ],
    [
      'a second sort on the same column flips it, a new column starts ascending',
      'proprietaire',
      {},
      [
        { type: 'trier', colonne: 'date_prevue' },
        { type: 'trier', colonne: 'date_prevue' },
        { type: 'trier', colonne: 'lieu' },
      ],
      { triColonne: 'lieu', triSens: 'asc' },
    ],
    [
      'clearing the filters empties the search and shows every status',
      'proprietaire',
      { recherche: 'dot', filtreStatut: 'Confirmé' },
      [{ type: 'effacerFiltres' }],
      { recherche: '', filtreStatut: 'TOUS' },
    ],
    [
      'a reload refreshes the open record',
      'proprietaire',
      { courante: C1 },
      [{ type: 'lectureFin', fiches: [{ ...C1, lieu: 'Pointe-Noire' }, C2], references: {} }],
      { chargement: false, courante: { ...C1, lieu: 'Pointe-Noire' } },
    ],
    [
      'a failed reload keeps the list',
      'proprietaire',
      { fiches: [C3], chargement: true },
      [{ type: 'lectureEchec' }],
      { fiches: [C3], chargement: false },
    ],
    [
      'a read in progress keeps its latest figures',
      'proprietaire',
      {},
      [
        { type: 'lectureDebut' },
        { type: 'lectureProgression', lus: 0, total: 1200 },
        { type: 'lectureProgression', lus: 500, total: 1200 },
      ],
      { chargement: true, progressionLecture: { lus: 500, total: 1200 } },
    ],
    [
      'the figures go when the read ends',
      'proprietaire',
      { chargement: true, progressionLecture: { lus: 1000, total: 1200 } },
      [{ type: 'lectureFin', fiches: [C1], references: {} }],
      { chargement: false, progressionLecture: null },
    ],
    [
      'the figures go when the read fails',
      'proprietaire',
      { chargement: true, progressionLecture: { lus: 500, total: 1200 } },
      [{ type: 'lectureEchec' }],
      { chargement: false, progressionLecture: null },
    ],
    [
      'a new read does not start from the figures of the previous one',
      'proprietaire',
      { chargement: true, progressionLecture: { lus: 500, total: 1200 } },
      [{ type: 'lectureDebut' }],
      { chargement: true, progressionLecture: null },
    ],
    [
      'a report arriving after the read ended is ignored',
      'proprietaire',
      {},
      [
        { type: 'lectureFin', fiches: [C1], references: {} },
        { type: 'lectureProgression', lus: 1200, total: 1200 },
      ],
      { chargement: false, progressionLecture: null },
    ],
    [
      'the row sheet toggles',
      'proprietaire',
      {},
      [
        { type: 'basculerMenuLigne', id: 'a' },
        { type: 'basculerMenuLigne', id: 'a' },
      ],
      { menuLigne: null },
    ],
  ])('%s', (_cas, role, depart, actions, attendu) => {
    const fin = apres(etat(role, depart), ...actions);
    expect(fin).toMatchObject(attendu);
  });

  it('a read that finds the records already listed keeps the arrays, so nothing derived is computed again', () => {
    const fiches = [C1, C2];
    const references = { [CEREMONIES.table]: [C3] };
    const depart = etat('proprietaire', { fiches, tablesReferences: references, chargement: true });
    const meme = apres(depart, { type: 'lectureFin', fiches: [C1, C2], references: { [CEREMONIES.table]: [C3] } });
    expect(meme.fiches).toBe(fiches);
    expect(meme.tablesReferences).toBe(references);
    expect(meme.chargement).toBe(false);

    const autres: [string, Valeurs[], Record<string, Valeurs[]>][] = [
      ['a record replaced', [C1, { ...C2 }], references],
      ['another order', [C2, C1], references],
      ['one more record', [C1, C2, C3], references],
      ['a referenced table changed', fiches, { [CEREMONIES.table]: [{ ...C3 }] }],
      ['another referenced table', fiches, { autre: [C3] }],
    ];
    for (const [cas, nouvelles, refs] of autres) {
      const fin = apres(depart, { type: 'lectureFin', fiches: nouvelles, references: refs });
      // The arrays read: deep equality would not tell a replaced record from the one listed.
      expect(fin.fiches, cas).toBe(nouvelles);
      expect(fin.tablesReferences, cas).toBe(refs);
    }
  });

  it('quick creation keeps its values, shows a failure, and ends closed', () => {
    const ouvert = apres(etat('proprietaire', { vue: 'formulaire' }), {
      type: 'ouvrirCreationRapide',
      champCle: 'ceremonie',
      cible: CEREMONIES,
      valeurs: {},
    });
    const echec = apres(
      ouvert,
      { type: 'changerCreationRapide', cle: 'intitule_etape', valeur: 'Dot' },
      { type: 'creationRapideDebut' },
      { type: 'creationRapideEchec', erreur: 'Refusé.' },
    );
    expect(echec.creationRapide).toMatchObject({ valeurs: { intitule_etape: 'Dot' }, erreur: 'Refusé.', enCours: false });
    expect(apres(echec, { type: 'fermerCreationRapide' }).creationRapide).toBeNull();
  });
});

const apercuFiche = { titre: 'Cérémonie', cibles: [C1], typeDocument: 'fiche' as const, orientation: 'portrait' as const };
const apercuListe = { titre: 'État', cibles: [C1, C2], typeDocument: 'liste' as const, orientation: 'landscape' as const };

describe('the stored first screen before the records', () => {
  const copie: PremierEcran = {
    revision: 'r1',
    nombreStore: 3,
    total: 3,
    exemplesSeuls: false,
    colonne: 'date_evenement',
    sens: 'asc',
    fiches: [C2, C1],
  };

  it.each<[string, ActionEspace[], { applicable: boolean } | null]>([
    ['shown for the view it was made for', [], { applicable: true }],
    ['waits after a search', [{ type: 'rechercher', texte: 'dot' }], { applicable: false }],
    [
      'shown again once the search is emptied',
      [
        { type: 'rechercher', texte: 'x' },
        { type: 'rechercher', texte: '  ' },
      ],
      { applicable: true },
    ],
    ['waits after a status filter', [{ type: 'filtrer', statut: 'Confirmé' }], { applicable: false }],
    ['waits after a sort', [{ type: 'trier', colonne: 'date_evenement' }], { applicable: false }],
    ['gone once the records are read', [{ type: 'lectureFin', fiches: [C1, C2, C3], references: {} }], null],
    ['gone once a read finds no record', [{ type: 'lectureFin', fiches: [], references: {} }], null],
    ['kept when the read fails, the list staying partial', [{ type: 'lectureEchec' }], { applicable: true }],
  ])('%s', (_, actions, attendu) => {
    const fin = apres(etat('proprietaire'), { type: 'premierEcran', copie }, ...actions);
    const partielle = listePartielle(fin);
    expect(partielle && { applicable: partielle.applicable }).toEqual(attendu);
  });

  it('never replaces records already read, nor comes after the read', () => {
    const lues = apres(etat('proprietaire'), { type: 'lectureFin', fiches: [C3], references: {} });
    expect(apres(lues, { type: 'premierEcran', copie }).premierEcran).toBeNull();
    const relue = apres(lues, { type: 'lectureDebut' }, { type: 'premierEcran', copie });
    expect(listePartielle(relue)).toBeNull();
    const vide = apres(etat('proprietaire'), { type: 'lectureFin', fiches: [], references: {} });
    expect(apres(vide, { type: 'premierEcran', copie }).premierEcran).toBeNull();
  });
});

describe('documents and the alignment editor', () => {
  it('remembers an orientation change for its kind and turns an open preview of that kind', () => {
    const liste = apres(etat('lecteur', { apercu: apercuListe }), {
      type: 'changerOrientation',
      typeDocument: 'liste',
      orientation: 'portrait',
    });
    expect(liste).toMatchObject({ orientationListe: 'portrait', orientationListeChoisie: true });
    expect(liste.apercu?.orientation).toBe('portrait');

    // A record orientation change leaves a statement preview and the list-choice flag alone.
    const fiche = apres(etat('lecteur', { apercu: apercuListe }), {
      type: 'changerOrientation',
      typeDocument: 'fiche',
      orientation: 'landscape',
    });
    expect(fiche).toMatchObject({ orientationFiche: 'landscape', orientationListeChoisie: false });
    expect(fiche.apercu).toBe(apercuListe);
  });

  it('opens a preview from the row sheet or the tools panel, closing them', () => {
    const ouvert = apres(etat('lecteur', { menuLigne: 'x', outilsOuverts: true }), {
      type: 'ouvrirApercu',
      demande: apercuFiche,
    });
    expect(ouvert).toMatchObject({ apercu: apercuFiche, menuLigne: null, outilsOuverts: false });
    expect(apres(ouvert, { type: 'fermerApercu' }).apercu).toBeNull();
  });

  it('leaves the tools panel closed behind a record or a form', () => {
    expect(apres(etat('proprietaire', { outilsOuverts: true }), { type: 'ouvrirFiche', fiche: C1 }).outilsOuverts).toBe(false);
    expect(apres(etat('proprietaire', { outilsOuverts: true }), { type: 'nouvelleFiche', valeurs: {} }).outilsOuverts).toBe(
      false,
    );
  });

  const premiere = { ligneId: String(C1['id']), cle: 'code_ceremonie', index: 1 };
  const entete = { ligneId: '__header__', cle: 'montant_attendu', index: 0 };
  const cellule = { ligneId: String(C2['id']), cle: 'montant_attendu', index: 2 };

  it('starts the editor on the first cell with cell scope, unless something is targeted already', () => {
    const depuisRien = apres(etat('lecteur', { outilsOuverts: true, porteeAlignement: 'colonne' }), {
      type: 'basculerModeAlignement',
      premiere,
    });
    expect(depuisRien).toMatchObject({
      modeAlignement: true,
      cibleAlignement: premiere,
      porteeAlignement: 'cellule',
      outilsOuverts: false,
    });

    const dejaCible = apres(etat('lecteur', { cibleAlignement: entete, porteeAlignement: 'colonne' }), {
      type: 'basculerModeAlignement',
      premiere,
    });
    expect(dejaCible).toMatchObject({ modeAlignement: true, cibleAlignement: entete, porteeAlignement: 'colonne' });
    expect(apres(dejaCible, { type: 'basculerModeAlignement', premiere }).modeAlignement).toBe(false);

    // An empty list gives nothing to target: the mode opens with no target.
    const vide = apres(etat('lecteur'), { type: 'basculerModeAlignement', premiere: null });
    expect(vide).toMatchObject({ modeAlignement: true, cibleAlignement: null });
  });

  it('gives a header the column scope and a cell the cell scope; only a double click opens the mode', () => {
    const surEntete = apres(etat('lecteur'), { type: 'ciblerAlignement', cible: entete, ouvrir: true });
    expect(surEntete).toMatchObject({ modeAlignement: true, cibleAlignement: entete, porteeAlignement: 'colonne' });
    const surCellule = apres(surEntete, { type: 'ciblerAlignement', cible: cellule, ouvrir: false });
    expect(surCellule).toMatchObject({ modeAlignement: true, cibleAlignement: cellule, porteeAlignement: 'cellule' });
    expect(apres(etat('lecteur'), { type: 'ciblerAlignement', cible: cellule, ouvrir: false }).modeAlignement).toBe(false);
  });
});

describe('what the back event closes', () => {
  const creation = { champCle: 'c', cible: INVITES, valeurs: {}, erreur: '', enCours: false };
  const suppression = { ids: ['x'], libelle: 'x' };
  it.each<[string, Partial<EtatEspace>, ReturnType<typeof coucheARefermer>]>([
    [
      'the unsaved-changes dialog before anything under it',
      { vue: 'formulaire', protectionOuverte: true, creationRapide: creation },
      'protection',
    ],
    ['a delete request before the row sheet', { demandeSuppression: suppression, menuLigne: 'x' }, 'suppression'],
    ['the quick-create dialog before the form', { vue: 'formulaire', creationRapide: creation }, 'creationRapide'],
    ['the row sheet before the list', { menuLigne: 'x' }, 'menuLigne'],
    ['the tools panel before a delete request', { outilsOuverts: true, demandeSuppression: suppression }, 'outils'],
    ['the quick-create dialog before the preview', { creationRapide: creation, apercu: apercuFiche }, 'creationRapide'],
    ['the preview before the detail view under it', { vue: 'fiche', courante: C1, apercu: apercuFiche }, 'apercu'],
    ['the detail view', { vue: 'fiche', courante: C1 }, 'sousVue'],
    ['the form', { vue: 'formulaire' }, 'sousVue'],
    ['nothing on a bare list: the shell goes back', {}, null],
  ])('%s', (_cas, depart, couche) => {
    expect(coucheARefermer(etat('proprietaire', depart))).toBe(couche);
  });

  it('closes one layer per back event, down to the list, then lets the shell go back', () => {
    let courant = etat('proprietaire', { vue: 'formulaire', modifie: true, creationRapide: creation });
    const fermees: string[] = [];
    for (let couche = coucheARefermer(courant); couche; couche = coucheARefermer(courant)) {
      fermees.push(couche);
      courant = reduireEspace(courant, actionRefermer(couche));
      // A changed form answers the first back with its dialog; "Abandonner" is the user's call.
      if (couche === 'protection') courant = reduireEspace(courant, { type: 'fermerSousVue', force: true });
      expect(fermees.length).toBeLessThan(6);
    }
    expect(fermees).toEqual(['creationRapide', 'sousVue', 'protection']);
    expect(courant.vue).toBe('liste');
  });
});

describe('the draft of a new record', () => {
  it.each<[string, Partial<EtatEspace>, boolean]>([
    ['is written once a new form changed', { vue: 'formulaire', modifie: true }, true],
    ['is not written for an untouched form', { vue: 'formulaire' }, false],
    ['is never written for an edited record', { vue: 'formulaire', modifie: true, idEdite: 'x' }, false],
    ['is not written outside the form', { modifie: true }, false],
  ])('%s', (_cas, depart, ecrit) => {
    const courant = etat('proprietaire', { valeursForm: { a: 1 }, ...depart });
    expect(brouillonAEcrire(courant)).toEqual(ecrit ? { a: 1 } : null);
  });
});
