import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { INVITES } from '../../model/catalogue/catalogue';
import type { Valeurs } from '../../model/types';
import { cacheFiches } from '../../store/cacheFiches';
import { enregistrerFiche } from '../../store/enregistrerFiche';
import { baseVide } from '../../testing/baseVide';
import { ficheStockee } from '../../testing/fichesExemples';
import { TOUS, listeVisible, nomDuTri } from './listeVisible';
import { memoireVuesModules } from './memoireVuesModules';
import { preparerListe, preparerListeModule } from './preparerListeModule';
import { rangsCommuns } from './rangsDeTri';

function invites(nombre: number): Valeurs[] {
  return Array.from({ length: nombre }, (_, i) =>
    Object.freeze(
      ficheStockee(
        INVITES,
        { nom_invite: `Famille ${(i * 7919) % 613}`, plan_table: `Table ${(i * 104729) % 97}`, est_formation: i % 10 === 0 },
        { id: `i${i}`, est_formation: i % 10 === 0 },
      ),
    ),
  );
}

describe('preparerListe', () => {
  it('ranks the records by the column so that a list of any subset opens sorted as a fresh sort would', async () => {
    const fiches = invites(3_000);
    await expect(preparerListe(fiches, INVITES, 'plan_table', () => false)).resolves.toBe(true);
    expect(rangsCommuns(fiches, nomDuTri(INVITES, 'plan_table'))).not.toBeNull();
    const ordinaires = fiches.filter((fiche) => fiche['est_formation'] !== true);
    for (const sens of ['asc', 'desc'] as const) {
      const criteres = { recherche: 'famille 1', filtreStatut: TOUS, colonne: 'plan_table', sens };
      const frais = ordinaires.map((fiche) => ({ ...fiche }));
      expect(listeVisible(ordinaires, INVITES, criteres).map((f) => f['id'])).toEqual(
        listeVisible(frais, INVITES, criteres).map((f) => f['id']),
      );
    }
  });

  it('stops between two slices once cancelled, leaving the ranks to the list', async () => {
    const fiches = invites(20_000);
    let tranches = 0;
    const fini = await preparerListe(fiches, INVITES, 'nom_invite', () => ++tranches > 1);
    expect(fini).toBe(false);
    expect(rangsCommuns(fiches, nomDuTri(INVITES, 'nom_invite'))).toBeNull();
  });
});

describe('preparerListeModule', () => {
  beforeEach(baseVide);
  afterEach(() =>
    memoireVuesModules.ecrire(INVITES.id, {
      recherche: '',
      filtreStatut: TOUS,
      triColonne: 'plan_table',
      triSens: 'asc',
      scrollY: 0,
    }),
  );

  it('ranks the stored records by the sort the list opens with: the default, else the one it was left with', async () => {
    for (const [i, nom] of ['Zoé', 'Ange', 'Marc'].entries())
      await enregistrerFiche(INVITES.table, { id: `g${i}`, nom_invite: nom, plan_table: `Table ${3 - i}` }, 'awa');
    const rangs = async (colonne: string) => rangsCommuns(await cacheFiches.lire(INVITES.table), nomDuTri(INVITES, colonne));

    await expect(preparerListeModule(INVITES, () => false)).resolves.toBe(true);
    expect(await rangs(INVITES.triDefaut!.colonne)).toEqual([2, 1, 0]);
    expect(await rangs('nom_invite')).toBeNull();

    memoireVuesModules.ecrire(INVITES.id, {
      recherche: '',
      filtreStatut: TOUS,
      triColonne: 'nom_invite',
      triSens: 'desc',
      scrollY: 0,
    });
    await preparerListeModule(INVITES, () => false);
    expect(await rangs('nom_invite')).toEqual([2, 0, 1]);
  });
});
