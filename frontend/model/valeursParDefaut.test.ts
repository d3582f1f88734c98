import { describe, expect, it } from 'vitest';
import { CATALOGUE, moduleParId } from './catalogue/catalogue';
import { valeursParDefaut } from './valeursParDefaut';
import type { DefinitionModule } from './types';

const maintenant = new Date(2026, 10, 20, 9, 15, 0, 0);
const quatreChiffres = String(maintenant.getTime()).slice(-4);

describe('valeursParDefaut', () => {
  it('fills a new ceremony: code, today, first options, blanks, no computed field', () => {
    expect(valeursParDefaut(moduleParId('module1') as DefinitionModule, maintenant)).toEqual({
      code_ceremonie: `CER-2026-${quatreChiffres}`,
      intitule_etape: '',
      type_ceremonie: 'Mariage coutumier / Dot',
      lieu_salle: '',
      date_evenement: '20/11/2026',
      responsable_comite: '',
      montant_attendu: '',
      montant_verse: '',
      statut: 'Confirmé',
      observations: '',
    });
  });

  it.each(CATALOGUE.map((m) => [m.id, m] as const))('%s: one entry per non-computed field, in field order', (_id, m) => {
    const valeurs = valeursParDefaut(m, maintenant);
    expect(Object.keys(valeurs)).toEqual(m.champs.filter((c) => c.type !== 'calcule').map((c) => c.cle));
  });

  it.each([
    ['module2', 'reference_invite', 'INV'],
    ['module3', 'reference_prest', 'PRE'],
    ['module4', 'reference_art', 'DOT'],
    ['module5', 'reference_mvt', 'CAI'],
  ])('%s generates its %s with prefix %s', (id, cle, prefixe) => {
    expect(valeursParDefaut(moduleParId(id) as DefinitionModule, maintenant)[cle]).toBe(`${prefixe}-2026-${quatreChiffres}`);
  });

  it('applies the rules to every field type', () => {
    const definition: DefinitionModule = {
      id: 'essai',
      nom: 'Essai',
      icone: 'dossier',
      table: 'essai',
      objetCentral: 'Essai',
      champs: [
        { cle: 'jour', libelle: 'Jour', type: 'date' },
        { cle: 'choix_vide', libelle: 'Choix', type: 'select', options: [] },
        { cle: 'etat', libelle: 'État', type: 'statut' },
        { cle: 'actif', libelle: 'Actif', type: 'booleen' },
        { cle: 'nombre', libelle: 'Nombre', type: 'decimal' },
        { cle: 'libre', libelle: 'Libre' },
        { cle: 'code', libelle: 'Code', type: 'date', auto: { genre: 'code', prefixe: 'X' } },
      ],
      colonnes: [],
      indicateurs: [],
      documents: [],
      parametres: [],
      exemples: [],
    };
    expect(valeursParDefaut(definition, maintenant)).toEqual({
      jour: '20/11/2026',
      choix_vide: '',
      etat: '',
      actif: true,
      nombre: '',
      libre: '',
      code: `X-2026-${quatreChiffres}`,
    });
  });
});
