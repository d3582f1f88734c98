import { describe, expect, it } from 'vitest';
import { CATALOGUE, CEREMONIES } from '../../model/catalogue/catalogue';
import type { DefinitionModule } from '../../model/types';
import { libelleSujet, pageAideModule } from './pageAideModule';

function module(partiel: Partial<DefinitionModule>): DefinitionModule {
  return {
    id: 'essai',
    nom: 'Module essai',
    icone: 'dossier',
    table: 'essai',
    objetCentral: 'Objet essai',
    champs: [],
    colonnes: [],
    indicateurs: [],
    documents: [],
    parametres: [],
    exemples: [],
    ...partiel,
  };
}

describe('module help page', () => {
  it('names the ceremonies object and their first document', () => {
    const page = pageAideModule(CEREMONIES);
    expect(page.objetCentral).toBe('Cérémonie mariage');
    expect(page.document).toBe('Programme officiel et rétroplanning du mariage A4');
    expect(page.champs).toContain('Intitulé cérémonie');
    expect(page.champs).toContain('Lieu / Paroisse / Salle');
  });

  it('lists only the required fields, in definition order', () => {
    const page = pageAideModule(
      module({
        champs: [
          { cle: 'c', libelle: 'Troisième', obligatoire: true },
          { cle: 'a', libelle: 'Facultatif' },
          { cle: 'b', libelle: 'Premier', obligatoire: true },
          { cle: 'd', libelle: 'Autre facultatif', obligatoire: false },
        ],
      }),
    );
    expect(page.champs).toEqual(['Troisième', 'Premier']);
  });

  it('falls back to the first four fields when none is required', () => {
    const champs = ['Un', 'Deux', 'Trois', 'Quatre', 'Cinq'].map((libelle) => ({ cle: libelle, libelle }));
    expect(pageAideModule(module({ champs })).champs).toEqual(['Un', 'Deux', 'Trois', 'Quatre']);
  });

  it('says "Document A4" for a module without documents', () => {
    expect(pageAideModule(module({ documents: [] })).document).toBe('Document A4');
    const avecDocuments = module({
      documents: [
        { id: 'x', nom: 'Premier document', format: 'A4', signable: false },
        { id: 'y', nom: 'Second document', format: 'A4', signable: false },
      ],
    });
    expect(pageAideModule(avecDocuments).document).toBe('Premier document');
  });

  it('gives every catalogue module at least one field to fill', () => {
    for (const definition of CATALOGUE) expect(pageAideModule(definition).champs.length).toBeGreaterThan(0);
  });
});

describe('topic label', () => {
  it('prefers the short name', () => {
    expect(libelleSujet(module({ nom: 'Nom long', nomCourt: 'Court' }))).toBe('Court');
    expect(libelleSujet(module({ nom: 'Nom long' }))).toBe('Nom long');
  });
});
