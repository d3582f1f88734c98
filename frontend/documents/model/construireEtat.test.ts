import { describe, expect, it } from 'vitest';
import { alignementVide, definirCellule, definirColonne, definirDensite, LIGNE_ENTETE } from '../identity/alignementCellule';
import type { Orientation } from '../identity/lireOrientation';
import { STRUCTURE_DEFAUT } from '../identity/Structure';
import { CEREMONIES } from '../../model/catalogue/catalogue';
import type { DefinitionChamp, DefinitionModule, Valeurs } from '../../model/types';
import { dateDuJour } from '../../model/validerDate';
import { construireEtat } from './construireEtat';

/** A module of `n` plain text fields, the first `colonnes` of them listed, plus any extra fields. */
function moduleDe(n: number, colonnes: number, suite: DefinitionChamp[] = []): DefinitionModule {
  const champs = [
    ...Array.from({ length: n }, (_, i) => ({ cle: `c${i + 1}`, libelle: `Champ ${i + 1}`, type: 'texte' as const })),
    ...suite,
  ];
  return {
    ...CEREMONIES,
    id: 'essai',
    nom: 'Essai',
    champs,
    colonnes: champs.slice(0, colonnes).map((c) => c.cle),
  };
}

const etat = (
  definition: DefinitionModule,
  fiches: Valeurs[],
  orientation: Orientation = 'portrait',
  alignement = alignementVide(),
) =>
  construireEtat({
    definition,
    fiches,
    titre: 'État — Essai',
    orientation,
    structure: STRUCTURE_DEFAUT,
    devise: 'FCFA',
    alignement,
  });

const ceremonie = (id: string, montant_attendu: unknown, reste_a_payer: unknown): Valeurs =>
  ({ id, code_ceremonie: `CER-${id}`, intitule_etape: 'Dot', montant_attendu, reste_a_payer }) as Valeurs;

describe('statement columns', () => {
  it('shows the list columns in portrait and completes them in landscape with the next fields', () => {
    expect(etat(CEREMONIES, [], 'portrait').entetes).toEqual([
      'Code étape',
      'Intitulé cérémonie',
      'Type cérémonie',
      'Date prévue',
      'Budget prévu',
      'Reste à couvrir',
    ]);
    expect(etat(CEREMONIES, [], 'landscape').entetes.slice(6)).toEqual([
      'Lieu / Paroisse / Salle',
      'Responsable comité',
      'Déjà financé',
    ]);
  });

  it.each<[string, DefinitionModule, Orientation, string[]]>([
    ['cuts 8 list columns to 6 in portrait', moduleDe(8, 8), 'portrait', ['c1', 'c2', 'c3', 'c4', 'c5', 'c6']],
    [
      'cuts 11 list columns to 9 in landscape',
      moduleDe(11, 11),
      'landscape',
      ['c1', 'c2', 'c3', 'c4', 'c5', 'c6', 'c7', 'c8', 'c9'],
    ],
    [
      'never adds a notes field in landscape',
      moduleDe(3, 2, [
        { cle: 'notes', libelle: 'Notes', type: 'textarea' },
        { cle: 'fin', libelle: 'Fin', type: 'montant' },
      ]),
      'landscape',
      ['c1', 'c2', 'c3', 'fin'],
    ],
    [
      'keeps a listed notes field',
      moduleDe(1, 2, [{ cle: 'notes', libelle: 'Notes', type: 'textarea' }]),
      'portrait',
      ['c1', 'notes'],
    ],
  ])('%s', (_nom, definition, orientation, cles) => {
    expect(etat(definition, [], orientation).entetes).toEqual(
      cles.map((cle) => definition.champs.find((c) => c.cle === cle)!.libelle),
    );
  });

  it('heads a listed column without a field with its key', () => {
    const definition = { ...moduleDe(1, 1), colonnes: ['c1', 'inconnue'] };
    expect(etat(definition, [{ id: 'a', inconnue: 'x' }]).entetes).toEqual(['Champ 1', 'inconnue']);
  });
});

describe('statement rows, totals and reference', () => {
  it('formats money columns, prints other values as text, and keeps the order given', () => {
    const d = etat(CEREMONIES, [ceremonie('b', 1500, undefined), ceremonie('a', '2500000', 0)]);
    expect(d.lignes).toEqual([
      ['CER-b', 'Dot', '', '', '1 500 FCFA', '0 FCFA'],
      ['CER-a', 'Dot', '', '', '2 500 000 FCFA', '0 FCFA'],
    ]);
    expect(d).toMatchObject({ typeDocument: 'liste', signable: true, dateDocument: dateDuJour(), densiteTableau: 'normal' });
  });

  it('gives one record a reference and no totals row', () => {
    const d = etat(CEREMONIES, [ceremonie('a', 100, 50)]);
    expect(d.ligneTotaux).toBeUndefined();
    expect(d.reference).toBe('CER-a');
    expect(etat(CEREMONIES, [{ id: '0123456789abcdef', montant_attendu: 1 }]).reference).toBe('01234567');
  });

  it('adds the money columns of two records or more; what is not a number counts 0', () => {
    const d = etat(CEREMONIES, [ceremonie('a', 1000, 'beaucoup'), ceremonie('b', '2500', 400), ceremonie('c', null, 600)]);
    expect(d.ligneTotaux).toEqual(['TOTAL (3)', '', '', '', '3 500 FCFA', '1 000 FCFA']);
    expect(d.reference).toBeUndefined();
    expect(etat(CEREMONIES, [ceremonie('a', 1, 1), ceremonie('b', 2, 2)]).ligneTotaux?.[0]).toBe('TOTAL (2)');
  });

  it('has no totals row without a money column', () => {
    expect(etat(moduleDe(3, 3), [{ id: 'a' }, { id: 'b' }]).ligneTotaux).toBeUndefined();
  });
});

describe('statement alignment', () => {
  it('resolves headers and cells from the module preferences over the defaults', () => {
    let alignement = definirColonne(alignementVide(), 'montant_attendu', { h: 'center', v: 'top' });
    alignement = definirCellule(alignement, 'b', 'montant_attendu', { h: 'left' });
    alignement = definirCellule(alignement, LIGNE_ENTETE, 'code_ceremonie', { h: 'right' });
    alignement = definirDensite(alignement, 'compact');
    const d = etat(CEREMONIES, [ceremonie('a', 1, 1), ceremonie('b', 2, 2)], 'portrait', alignement);

    expect(d.alignements).toEqual(['right', 'left', 'left', 'center', 'center', 'right']);
    expect(d.alignementsEntetes?.[4]).toEqual({ h: 'center', v: 'top', pad: 'compact' });
    expect(d.alignementsCellules?.map((ligne) => ligne[4]?.h)).toEqual(['center', 'left']);
    expect(d.alignementsCellules?.[0]?.[0]).toEqual({ h: 'center', v: 'middle', pad: 'compact' });
    expect(d.densiteTableau).toBe('compact');
  });
});
