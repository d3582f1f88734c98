import { beforeEach, describe, expect, it } from 'vitest';
import { base } from '../../store/base';
import { verifierJournal } from '../../store/journaliser';
import { baseVide } from '../../testing/baseVide';
import { fusionnerStructure, STRUCTURE_DEFAUT, type Structure } from './Structure';
import { enregistrerStructure, lireStructure, structureEnregistree } from './enregistrerStructure';

beforeEach(baseVide);

const famille: Structure = {
  ...STRUCTURE_DEFAUT,
  niveaux: ['Comité des deux familles'],
  nomOrganisme: 'Famille Ngoma & Famille Itoua',
  signataireNom: 'Mireille Ngoma',
  apposerSignature: true,
  signatureDataUrl: 'data:image/jpeg;base64,/9j/4AAQ',
};

describe('lireStructure', () => {
  it('gives the defaults on a device where nothing is stored', async () => {
    expect(await lireStructure()).toEqual(STRUCTURE_DEFAUT);
    expect(await structureEnregistree()).toBe(false);
  });

  it.each<[string, unknown]>([
    ['a partial record', { nomOrganisme: 'Comité', signataireFonction: undefined }],
    ['junk', 'pas un objet'],
    ['wrong types', { nomOrganisme: 7, apposerCachet: 'oui', niveaux: {} }],
  ])('lays %s over the defaults', async (_cas, valeur) => {
    await base.parametres.put({ cle: 'structure', valeur });
    expect(await lireStructure()).toEqual(fusionnerStructure(valeur));
    expect((await lireStructure()).signataireFonction).toBe('Le Responsable');
  });
});

describe('enregistrerStructure', () => {
  it.each<[string, string | null | undefined, string]>([
    ['the current account', 'mireille', 'mireille'],
    ['no account', undefined, 'proprietaire'],
    ['an empty identifier', '  ', 'proprietaire'],
  ])('stores the identity and journals MAJ_PARAMETRES in the name of %s', async (_cas, utilisateur, auteur) => {
    const stockee = await enregistrerStructure(famille, utilisateur);
    expect(stockee).toEqual(famille);
    expect(await lireStructure()).toEqual(famille);
    const entrees = await base.journal.toArray();
    expect(entrees).toHaveLength(1);
    expect(entrees[0]).toMatchObject({
      utilisateur: auteur,
      action: 'MAJ_PARAMETRES',
      cible: 'structure',
      details: 'Famille Ngoma & Famille Itoua',
    });
    expect(await verifierJournal()).toEqual({ intact: true, total: 1 });
  });

  it('replaces the previous identity and journals each save', async () => {
    await enregistrerStructure(famille, 'mireille');
    await enregistrerStructure({ ...famille, nomOrganisme: 'Comité Mariage Ngoma' }, 'mireille');
    expect((await lireStructure()).nomOrganisme).toBe('Comité Mariage Ngoma');
    expect((await base.journal.orderBy('horodatage').toArray()).map((e) => e.details)).toEqual([
      'Famille Ngoma & Famille Itoua',
      'Comité Mariage Ngoma',
    ]);
  });

  it('reports a failed save instead of resolving', async () => {
    await enregistrerStructure(famille, 'mireille');
    base.close();
    await expect(enregistrerStructure({ ...famille, nomOrganisme: 'Autre' }, 'mireille')).rejects.toThrow();
    await base.open();
    expect((await lireStructure()).nomOrganisme).toBe('Famille Ngoma & Famille Itoua');
    expect(await base.journal.count()).toBe(1);
  });

  it('keeps the previous identity when the journal entry cannot be written', async () => {
    await enregistrerStructure(famille, 'mireille');
    const refus = () => {
      throw new Error('journal plein');
    };
    base.journal.hook('creating', refus);
    try {
      await expect(enregistrerStructure({ ...famille, nomOrganisme: 'Autre' }, 'mireille')).rejects.toThrow('journal plein');
    } finally {
      base.journal.hook('creating').unsubscribe(refus);
    }
    expect((await lireStructure()).nomOrganisme).toBe('Famille Ngoma & Famille Itoua');
    expect(await base.journal.count()).toBe(1);
  });
});
