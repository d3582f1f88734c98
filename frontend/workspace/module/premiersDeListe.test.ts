import { describe, expect, it } from 'vitest';
import { BUDGET, CATALOGUE, CEREMONIES, INVITES } from '../../model/catalogue/catalogue';
import type { DefinitionModule, Valeurs } from '../../model/types';
import { listeVisible, TOUS, type Tri } from './listeVisible';
import { ordreDeChargement } from './ordreDeChargement';
import { copiePremierEcran, premiersDeListe } from './premiersDeListe';

/** A small deterministic generator, so a failing case can be replayed. */
function aleatoire(graine: number) {
  let etat = graine;
  return (n: number) => {
    etat = (etat * 1103515245 + 12345) % 2147483648;
    return etat % n;
  };
}

/** Records with many equal sort keys and equal timestamps, in key order, a few in training mode. */
function fichesMelees(definition: DefinitionModule, nombre: number, graine: number): Valeurs[] {
  const tirer = aleatoire(graine);
  const textes = ['Table 2', 'table 10', 'Table 1', 'Éléonore', 'eleonore', '', 'Zoé', 'Table 01'];
  const dates = ['31/12/2026', '02/01/2027', '01/01/2027', '', '2027-01-05'];
  return Array.from({ length: nombre }, (_, i) => {
    const fiche: Valeurs = {
      id: `id-${String(i).padStart(4, '0')}`,
      modifie_le: `2026-11-0${1 + tirer(3)}T10:00:00.000Z`,
      est_formation: tirer(10) === 0,
      est_exemple: tirer(7) === 0,
    };
    for (const champ of definition.champs) {
      if (champ.type === 'date') fiche[champ.cle] = dates[tirer(dates.length)]!;
      else if (champ.type === 'montant' || champ.type === 'entier' || champ.type === 'decimal' || champ.type === 'calcule')
        fiche[champ.cle] = [0, 5, '', '15000', 7.5][tirer(5)]!;
      else fiche[champ.cle] = textes[tirer(textes.length)]!;
    }
    if (tirer(9) === 0) delete fiche['modifie_le'];
    return fiche;
  });
}

describe('the first rows of a list without sorting it whole', () => {
  const cas: [string, DefinitionModule, Tri][] = [
    ['guests by table, ascending (their default)', INVITES, { colonne: 'plan_table', sens: 'asc' }],
    ['guests by table, descending', INVITES, { colonne: 'plan_table', sens: 'desc' }],
    ['ceremonies by date', CEREMONIES, { colonne: 'date_evenement', sens: 'asc' }],
    ['budget by a money column, descending', BUDGET, { colonne: 'montant_mvt', sens: 'desc' }],
    ['load order only', INVITES, { colonne: null, sens: 'desc' }],
  ];
  it.each(cas)('%s: the same rows as the full list', (_, definition, tri) => {
    for (const graine of [1, 2, 3]) {
      const fiches = fichesMelees(definition, 400, graine);
      const ordinaires = fiches.filter((fiche) => fiche['est_formation'] !== true);
      const liste = listeVisible(ordreDeChargement(fiches, false), definition, { ...tri, recherche: '', filtreStatut: TOUS });
      for (const n of [0, 1, 25, 400, 500])
        expect(premiersDeListe(ordinaires, definition, tri, n), `graine ${graine}, ${n} lignes`).toEqual(liste.slice(0, n));
    }
  });

  it("copies each module's list as it opens, with its true count and its samples", () => {
    for (const definition of CATALOGUE) {
      const fiches = fichesMelees(definition, 300, 7);
      const copie = copiePremierEcran(fiches, 'rev-1', definition, 40);
      const tri = { colonne: definition.triDefaut?.colonne ?? null, sens: definition.triDefaut?.sens ?? 'desc' };
      const liste = listeVisible(ordreDeChargement(fiches, false), definition, { ...tri, recherche: '', filtreStatut: TOUS });
      expect(copie).toEqual({
        revision: 'rev-1',
        nombreStore: 300,
        total: liste.length,
        exemplesSeuls: false,
        colonne: tri.colonne,
        sens: tri.sens,
        fiches: liste.slice(0, 40),
      });
    }
    const exemples = [
      { id: 'a', est_exemple: true },
      { id: 'b', est_exemple: true, est_formation: false },
      { id: 'c', est_formation: true },
    ];
    expect(copiePremierEcran(exemples, 'r', INVITES)).toMatchObject({ total: 2, nombreStore: 3, exemplesSeuls: true });
    expect(copiePremierEcran([], 'r', INVITES)).toMatchObject({ total: 0, exemplesSeuls: false, fiches: [] });
  });
});
