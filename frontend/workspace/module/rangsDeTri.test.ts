import { describe, expect, it } from 'vitest';
import { INVITES } from '../../model/catalogue/catalogue';
import type { Valeurs } from '../../model/types';
import { ficheStockee } from '../../testing/fichesExemples';
import { comparateurColonne } from './listeVisible';
import { classer, classerParEtapes, rangsCommuns } from './rangsDeTri';

/** Guests whose tables repeat, with accents and cases the collation orders, and empty ones. */
function invites(nombre: number): Valeurs[] {
  const tables = ['Table 02', 'table 10', 'Élite', 'élite', 'Estrade', '', 'Table 2', 'Œillet', 'zèbre', 'Abri'];
  return Array.from({ length: nombre }, (_, i) =>
    ficheStockee(INVITES, { plan_table: tables[(i * 7919) % tables.length], quantite: (i * 31) % 17 }, { id: `i${i}` }),
  );
}

const frais = (fiches: readonly Valeurs[]) => fiches.map((fiche) => ({ ...fiche }));

describe('classerParEtapes', () => {
  it.each([0, 1, 2, 3, 17, 1_000, 2_345])('gives the ranks of the immediate sort for %i records', (nombre) => {
    for (const colonne of ['plan_table', 'quantite']) {
      const comparer = comparateurColonne(INVITES, colonne);
      const fiches = invites(nombre);
      const etapes = classerParEtapes(frais(fiches), 'etapes', comparer);
      let pas = etapes.next();
      while (!pas.done) pas = etapes.next();
      expect(pas.value, colonne).toEqual(classer(frais(fiches), 'direct', comparer));
    }
  });

  it('pauses often on a big list, and its ranks then order the records', () => {
    const fiches = invites(5_000);
    const etapes = classerParEtapes(fiches, 'pauses', comparateurColonne(INVITES, 'plan_table'));
    let pauses = 0;
    while (!etapes.next().done) pauses += 1;
    // Some 60,000 comparisons and 5,000 ranks: far more than one step.
    expect(pauses).toBeGreaterThan(50);
    expect(rangsCommuns(fiches, 'pauses')).toEqual(classer(frais(fiches), 'pauses', comparateurColonne(INVITES, 'plan_table')));
  });
});

describe('rangsCommuns', () => {
  it('is null until every record holds a rank of the same sort', () => {
    const fiches = invites(10);
    const comparer = comparateurColonne(INVITES, 'plan_table');
    expect(rangsCommuns(fiches, 'commun')).toBeNull();
    classer(fiches.slice(0, 5), 'commun', comparer);
    expect(rangsCommuns(fiches, 'commun'), 'half of them').toBeNull();
    classer(fiches.slice(5), 'commun', comparer);
    expect(rangsCommuns(fiches, 'commun'), 'two different sorts').toBeNull();
    expect(rangsCommuns(fiches.slice(5), 'commun'), 'one sort').not.toBeNull();
    expect(rangsCommuns(fiches.slice(5), 'autre nom')).toBeNull();
  });
});
