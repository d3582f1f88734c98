import { describe, expect, it } from 'vitest';
import { CATALOGUE, moduleParId } from '../../model/catalogue/catalogue';
import type { DefinitionModule, Valeurs } from '../../model/types';
import { cleAffichage, cleAffichageModule } from './cleAffichage';
import { fichesExemples } from '../../testing/fichesExemples';

describe('cleAffichage on the wedding modules', () => {
  it.each([
    ['module1', 'code_ceremonie', ['QZV-2026-001', 'QZV-2026-002', 'QZV-2026-003']],
    ['module2', 'reference_invite', ['INV-QZV-001', 'INV-QZV-002', 'INV-QZV-003']],
    ['module3', 'reference_prest', ['PRS-QZV-101', 'PRS-QZV-102', 'PRS-QZV-103']],
    ['module4', 'reference_art', ['DOT-QZV-201', 'TEN-QZV-202', 'BOI-QZV-203']],
    [
      'module5',
      'designation',
      [
        'Apport initial cagnotte dédiée des futurs mariés',
        'Collecte 1re réunion comité familial et parrains',
        'Acompte 50 % Traiteur Saveurs Royales (250 couverts)',
      ],
    ],
  ])('%s is named by %s', (moduleId, cle, attendus) => {
    const definition = moduleParId(moduleId)!;
    const fiches = fichesExemples(definition);
    expect(fiches.map(cleAffichage)).toEqual(attendus);
    expect(fiches.map((fiche) => fiche[cle])).toEqual(attendus);
    // Read back from the host, a record has its keys in name order: `code_ceremonie` comes
    // before `reference_invite`, yet the guest is still named by its own card number.
    const triees = fiches.map((fiche) => Object.fromEntries(Object.entries(fiche).sort(([a], [b]) => (a < b ? -1 : 1))));
    expect(triees.map((fiche) => cleAffichageModule(fiche, definition))).toEqual(attendus);
  });

  it('the samples point to ceremonies by the ceremonies display key', () => {
    const codes = new Set(fichesExemples(CATALOGUE[0]!).map(cleAffichage));
    for (const definition of CATALOGUE.slice(1)) {
      for (const fiche of fichesExemples(definition)) expect(codes).toContain(fiche['code_ceremonie']);
    }
  });
});

describe('cleAffichage rules', () => {
  it.each<[string, Valeurs, string]>([
    ['a preferred key wins over an earlier code', { code_x: 'C1', designation: 'Achat', id: 'i' }, 'Achat'],
    ['preferred keys in their own order', { designation: 'D', numero_contrat: 'N-7', id: 'i' }, 'N-7'],
    ['blank preferred values are skipped', { numero_evenement: '   ', libelle: ' Lib ', id: 'i' }, 'Lib'],
    ['a number is written as text', { numero: 42, id: 'i' }, '42'],
    ['then the record order: reference before code', { reference_b: 'R', code_a: 'C', id: 'i' }, 'R'],
    ['then the record order: code before reference', { code_a: 'C', reference_b: 'R', id: 'i' }, 'C'],
    ['an empty code is passed over', { code_a: '', numero_x: null, reference_c: ' R2 ', id: 'i' }, 'R2'],
    ['the prefix must start the key', { ma_reference: 'X', nom: 'Y', id: 'i-9' }, 'i-9'],
    ['nothing else: the id', { nom: 'Y', id: ' id-1 ' }, 'id-1'],
    ['no id either: empty', { nom: 'Y' }, ''],
  ])('%s', (_cas, fiche, attendu) => {
    expect(cleAffichage(fiche)).toBe(attendu);
  });
});

describe('cleAffichageModule', () => {
  const MODULE: DefinitionModule = {
    ...moduleParId('module2')!,
    champs: [
      { cle: 'code_etape', libelle: 'Étape', type: 'reference', reference: 'ceremonies_mariage' },
      { cle: 'numero_place', libelle: 'Place', type: 'texte' },
      { cle: 'nom', libelle: 'Nom', type: 'texte' },
    ],
  };
  it.each<[string, Valeurs, string]>([
    ['its own field before a key pointing to another module', { code_etape: 'CER-1', numero_place: 'P-4', id: 'i' }, 'P-4'],
    ['then the keys it does not define', { code_etape: 'CER-1', code_ancien: 'A-2', numero_place: '', id: 'i' }, 'A-2'],
    ['the pointing key before the id', { code_etape: ' CER-1 ', nom: 'Awa', id: 'i' }, 'CER-1'],
    ['preferred keys still first', { code_etape: 'CER-1', numero_place: 'P-4', designation: 'D', id: 'i' }, 'D'],
  ])('%s', (_cas, fiche, attendu) => {
    expect(cleAffichageModule(fiche, MODULE)).toBe(attendu);
  });
});
