import { describe, expect, it } from 'vitest';
import { alignementVide } from '../identity/alignementCellule';
import { STRUCTURE_DEFAUT } from '../identity/Structure';
import { CEREMONIES } from '../../model/catalogue/catalogue';
import type { DefinitionModule, Valeurs } from '../../model/types';
import { construireFiche } from './construireFiche';
import { decrireDocument } from './decrireDocument';

const SEPT: DefinitionModule = {
  ...CEREMONIES,
  champs: CEREMONIES.champs.slice(0, 7),
};

const fiche: Valeurs = {
  id: 'f1a2b3c4-d5e6',
  code_ceremonie: 'CER-001',
  intitule_etape: '  Dot  ',
  type_ceremonie: '',
  lieu_salle: 'Bacongo',
  date_evenement: '12/06/2027',
  responsable_comite: 'Albert',
  montant_attendu: undefined,
};

const feuille = (definition: DefinitionModule, orientation: 'portrait' | 'landscape', f: Valeurs = fiche) =>
  construireFiche({ definition, fiche: f, titre: 'Cérémonie mariage', orientation, structure: STRUCTURE_DEFAUT, devise: 'FCFA' });

describe('record sheet', () => {
  it('pairs every field with its value in portrait: trimmed text, a dash when empty, zero for missing money', () => {
    const d = feuille(SEPT, 'portrait');
    expect(d.entetes).toEqual(['Rubrique', 'Information enregistrée']);
    expect(d.largeursColonnes).toEqual(['34%', '66%']);
    expect(d.lignes).toEqual([
      ['Code étape', 'CER-001'],
      ['Intitulé cérémonie', 'Dot'],
      ['Type cérémonie', '—'],
      ['Lieu / Paroisse / Salle', 'Bacongo'],
      ['Date prévue', '12/06/2027'],
      ['Responsable comité', 'Albert'],
      ['Budget prévu', '0 FCFA'],
    ]);
    expect(d).toMatchObject({ typeDocument: 'fiche', reference: 'CER-001', signable: true, alignements: ['left', 'left'] });
    expect(d.alignementsCellules).toBeUndefined();
    expect(d.densiteTableau).toBeUndefined();
  });

  it('puts 7 fields on 4 rows in landscape, the second half beside the first', () => {
    const d = feuille(SEPT, 'landscape');
    expect(d.entetes).toEqual(['Rubrique', 'Information', 'Rubrique', 'Information']);
    expect(d.largeursColonnes).toEqual(['19%', '31%', '19%', '31%']);
    expect(d.lignes).toEqual([
      ['Code étape', 'CER-001', 'Date prévue', '12/06/2027'],
      ['Intitulé cérémonie', 'Dot', 'Responsable comité', 'Albert'],
      ['Type cérémonie', '—', 'Budget prévu', '0 FCFA'],
      ['Lieu / Paroisse / Salle', 'Bacongo', '', ''],
    ]);
  });

  it('falls back to the start of the id for its reference', () => {
    expect(feuille(SEPT, 'portrait', { ...fiche, code_ceremonie: ' ' }).reference).toBe('f1a2b3c4');
  });
});

describe('document request', () => {
  const demande = (typeDocument: 'fiche' | 'liste', fiches: Valeurs[]) =>
    decrireDocument({
      definition: CEREMONIES,
      fiches,
      titre: 'T',
      typeDocument,
      orientation: 'portrait',
      structure: STRUCTURE_DEFAUT,
      devise: 'FCFA',
      alignement: alignementVide(),
    });

  it.each<[string, 'fiche' | 'liste', Valeurs[], string, string]>([
    ['one record as a sheet', 'fiche', [fiche], 'fiche', 'Rubrique'],
    ['several records as sheets', 'fiche', [fiche, { ...fiche, id: 'x' }], 'liste', 'Code étape'],
    ['one record as a list', 'liste', [fiche], 'liste', 'Code étape'],
    ['no record', 'fiche', [], 'liste', 'Code étape'],
  ])('builds %s as a %s', (_nom, type, fiches, attendu, premierEntete) => {
    const d = demande(type, fiches);
    expect(d.typeDocument).toBe(attendu);
    expect(d.entetes[0]).toBe(premierEntete);
    expect(d.signable).toBe(true);
  });
});
