import { describe, expect, it } from 'vitest';
import { CEREMONIES } from '../../model/catalogue/catalogue';
import { changerChamp } from './changerChamp';
import { valeursNouvelleFiche } from './valeursNouvelleFiche';
import { stockageEnPanne, stockageMemoire } from '../../testing/stockageMemoire';

const MAINTENANT = new Date(2026, 10, 20, 9, 30);

function nouvelle() {
  return valeursNouvelleFiche(CEREMONIES, { modeFormation: false, stockage: null, maintenant: MAINTENANT });
}

describe('a field change', () => {
  const contexte = { moduleId: 'module1', modeFormation: false };

  it('sets the value and drafts a new record', () => {
    const stockage = stockageMemoire();
    const avant = nouvelle();
    const apres = changerChamp(avant, 'intitule_etape', 'Dot', { ...contexte, idEdite: null, stockage });
    expect(apres).toEqual({ ...avant, intitule_etape: 'Dot' });
    expect(avant['intitule_etape']).toBe('');
    expect(JSON.parse(stockage.donnees.get('vontar-draft-module1-op') ?? 'null')).toEqual(apres);
  });

  it('drafts under the training key in training mode', () => {
    const stockage = stockageMemoire();
    changerChamp({}, 'intitule_etape', 'Dot', { moduleId: 'module1', modeFormation: true, idEdite: null, stockage });
    expect([...stockage.donnees.keys()]).toEqual(['vontar-draft-module1-form']);
  });

  it('never drafts an edited record', () => {
    const stockage = stockageMemoire();
    changerChamp({ id: 'x' }, 'intitule_etape', 'Dot', { ...contexte, idEdite: 'x', stockage });
    expect(stockage.donnees.size).toBe(0);
  });

  it('a failing storage does not stop the change', () => {
    const apres = changerChamp({}, 'intitule_etape', 'Dot', { ...contexte, idEdite: null, stockage: stockageEnPanne });
    expect(apres).toEqual({ intitule_etape: 'Dot' });
  });
});
