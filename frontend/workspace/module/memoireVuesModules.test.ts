import { describe, expect, it } from 'vitest';
import { CATALOGUE, CEREMONIES } from '../../model/catalogue/catalogue';
import type { DefinitionModule } from '../../model/types';
import { creerMemoireVues, etatVueOuverture, type EtatVueModule } from './memoireVuesModules';

const SANS_TRI: DefinitionModule = { ...CEREMONIES, triDefaut: undefined };

describe('etatVueOuverture', () => {
  it.each(CATALOGUE.map((definition) => [definition.id, definition] as const))(
    '%s without saved state starts on its default sort',
    (_id, definition) => {
      expect(etatVueOuverture(definition)).toEqual({
        recherche: '',
        filtreStatut: 'TOUS',
        triColonne: definition.triDefaut!.colonne,
        triSens: definition.triDefaut!.sens,
        scrollY: 0,
      });
    },
  );

  it.each<[string, DefinitionModule, Partial<EtatVueModule> | undefined, EtatVueModule]>([
    [
      'no default sort: unsorted, descending',
      SANS_TRI,
      undefined,
      { recherche: '', filtreStatut: 'TOUS', triColonne: null, triSens: 'desc', scrollY: 0 },
    ],
    [
      'a full saved state is restored as it was',
      CEREMONIES,
      { recherche: 'dot', filtreStatut: 'Confirmé', triColonne: 'montant_attendu', triSens: 'desc', scrollY: 640 },
      { recherche: 'dot', filtreStatut: 'Confirmé', triColonne: 'montant_attendu', triSens: 'desc', scrollY: 640 },
    ],
    [
      'missing parts fall back one by one',
      CEREMONIES,
      { recherche: 'mairie' },
      { recherche: 'mairie', filtreStatut: 'TOUS', triColonne: 'date_evenement', triSens: 'asc', scrollY: 0 },
    ],
    [
      'a saved direction without a default sort',
      SANS_TRI,
      { triSens: 'asc', scrollY: 120 },
      { recherche: '', filtreStatut: 'TOUS', triColonne: null, triSens: 'asc', scrollY: 120 },
    ],
    [
      'an unusable scroll position starts at the top',
      CEREMONIES,
      { scrollY: Number.NaN },
      { recherche: '', filtreStatut: 'TOUS', triColonne: 'date_evenement', triSens: 'asc', scrollY: 0 },
    ],
  ])('%s', (_cas, definition, sauve, attendu) => {
    expect(etatVueOuverture(definition, sauve)).toEqual(attendu);
  });
});

describe('creerMemoireVues', () => {
  const etat: EtatVueModule = {
    recherche: 'robe',
    filtreStatut: 'Commandé',
    triColonne: 'date_achat',
    triSens: 'asc',
    scrollY: 300,
  };

  it('keeps one state per module', () => {
    const memoire = creerMemoireVues();
    memoire.ecrire('module4', etat);
    memoire.ecrire('module1', { ...etat, recherche: 'dot' });
    expect(memoire.lire('module4')).toEqual(etat);
    expect(memoire.lire('module1')?.recherche).toBe('dot');
    expect(memoire.lire('module2')).toBeUndefined();
  });

  it('a later write replaces the earlier one', () => {
    const memoire = creerMemoireVues();
    memoire.ecrire('module4', etat);
    memoire.ecrire('module4', { ...etat, scrollY: 0, triSens: 'desc' });
    expect(memoire.lire('module4')).toEqual({ ...etat, scrollY: 0, triSens: 'desc' });
  });

  it('is not changed through the objects given or read', () => {
    const memoire = creerMemoireVues();
    const ecrit = { ...etat };
    memoire.ecrire('module4', ecrit);
    ecrit.recherche = 'autre';
    memoire.lire('module4')!.scrollY = 9;
    expect(memoire.lire('module4')).toEqual(etat);
  });

  it('separate maps do not share states', () => {
    const premiere = creerMemoireVues();
    premiere.ecrire('module4', etat);
    expect(creerMemoireVues().lire('module4')).toBeUndefined();
  });

  it('restores what was saved when the module opens again', () => {
    const memoire = creerMemoireVues();
    memoire.ecrire(CEREMONIES.id, { ...etat, triColonne: 'montant_attendu' });
    expect(etatVueOuverture(CEREMONIES, memoire.lire(CEREMONIES.id))).toEqual({
      ...etat,
      triColonne: 'montant_attendu',
    });
  });
});
