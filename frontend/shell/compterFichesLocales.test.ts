import { beforeEach, describe, expect, it } from 'vitest';
import { enregistrerFiche } from '../store/enregistrerFiche';
import { genererExemples } from '../store/genererExemples';
import { baseVide } from '../testing/baseVide';
import { compterFichesLocales, compterFichesPartagees, totalFiches } from './compterFichesLocales';

beforeEach(baseVide);

describe('record counts', () => {
  it('count samples and real records but never training records', async () => {
    await genererExemples('awa');
    await enregistrerFiche('invites_tables', { nom_invite: 'Vrai' }, 'awa');
    await enregistrerFiche('invites_tables', { nom_invite: 'Essai' }, 'awa', true);
    const comptes = await compterFichesLocales();
    expect(comptes).toEqual({ module1: 3, module2: 4, module3: 3, module4: 3, module5: 3 });
    expect(totalFiches(comptes)).toBe(16);
  });

  it('give 0 everywhere with one training record only', async () => {
    await enregistrerFiche('budget_mariage', { designation: 'Essai' }, 'awa', true);
    expect(totalFiches(await compterFichesLocales())).toBe(0);
  });

  it('count shared tables the same way, missing tables as 0', () => {
    const comptes = compterFichesPartagees({
      ceremonies_mariage: [{ id: 'a' }, { id: 'b', est_formation: true }],
      budget_mariage: [{ id: 'c', est_exemple: true }],
    });
    expect(comptes).toEqual({ module1: 1, module2: 0, module3: 0, module4: 0, module5: 1 });
  });
});
