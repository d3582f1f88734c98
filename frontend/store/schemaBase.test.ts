import { describe, expect, it } from 'vitest';
import { CATALOGUE } from '../model/catalogue/catalogue';
import type { DefinitionModule } from '../model/types';
import { base, NOM_BASE } from './base';
import { indexModule, schemaBase } from './schemaBase';

describe('store declarations', () => {
  it('derives the five module stores from the catalogue, after the fixed stores', () => {
    expect(Object.entries(schemaBase(CATALOGUE))).toEqual([
      ['comptes', 'id, identifiant, role, actif'],
      ['parametres', 'cle'],
      ['journal', 'id, horodatage, action, cible'],
      ['meta', 'cle'],
      ['formation', 'id, apprenant_id, module_id, etat'],
      [
        'ceremonies_mariage',
        'id, cree_le, est_exemple, est_formation, code_ceremonie, intitule_etape, type_ceremonie, date_evenement',
      ],
      ['invites_tables', 'id, cree_le, est_exemple, est_formation, reference_invite, code_ceremonie, nom_invite, cote_famille'],
      [
        'prestataires_mariage',
        'id, cree_le, est_exemple, est_formation, reference_prest, date_echeance, code_ceremonie, categorie_prest',
      ],
      ['dot_logistique', 'id, cree_le, est_exemple, est_formation, reference_art, date_achat, code_ceremonie, categorie_art'],
      ['budget_mariage', 'id, cree_le, est_exemple, est_formation, reference_mvt, date_mvt, code_ceremonie, type_mouvement'],
    ]);
  });

  it('drops empty and repeated entries, keeping the first occurrence', () => {
    const definition = { colonnes: ['code', '', 'cree_le', 'code', 'autre'] } as unknown as DefinitionModule;
    expect(indexModule(definition)).toBe('id, cree_le, est_exemple, est_formation, code');
  });

  it('opens the browser database under its name at version 1 with every store and index', async () => {
    expect(NOM_BASE).toBe('vontar_com_vontar_orvanel');
    await base.open();
    const ouverte = await new Promise<IDBDatabase>((resolve, reject) => {
      base.close();
      const requete = indexedDB.open(NOM_BASE);
      requete.onsuccess = () => resolve(requete.result);
      requete.onerror = () => reject(requete.error);
    });
    try {
      // Dexie multiplies the version by 10 on the IndexedDB side.
      expect(ouverte.version).toBe(10);
      const transaction = ouverte.transaction(Array.from(ouverte.objectStoreNames), 'readonly');
      const declare = Object.entries(schemaBase(CATALOGUE)).map(([nom]) => {
        const store = transaction.objectStore(nom);
        return [nom, [store.keyPath, ...Array.from(store.indexNames).sort()].join(',')];
      });
      const attendu = Object.entries(schemaBase(CATALOGUE)).map(([nom, index]) => {
        const [cle, ...secondaires] = index.split(', ');
        return [nom, [cle, ...secondaires.sort()].join(',')];
      });
      expect(declare).toEqual(attendu);
    } finally {
      ouverte.close();
      await base.open();
    }
  });
});
