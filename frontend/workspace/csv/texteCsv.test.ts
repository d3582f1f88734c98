import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, describe, expect, it } from 'vitest';
import { INVITES } from '../../model/catalogue/catalogue';
import type { DefinitionModule, Valeurs } from '../../model/types';
import { decouperLigneCsv, lignesCsv } from './lignesCsv';
import { celluleCsv, nomFichierCsv, texteCsv } from './texteCsv';

const MODULE: DefinitionModule = {
  ...INVITES,
  champs: [
    { cle: 'nom', libelle: 'Nom; prénom', type: 'texte' },
    { cle: 'montant', libelle: 'Montant versé', type: 'montant' },
    { cle: 'taux', libelle: 'Taux', type: 'decimal' },
    { cle: 'present', libelle: 'Présent', type: 'booleen' },
  ],
};

const FICHES: Valeurs[] = [
  { id: 'a', nom: 'Élodie "Zoé" Mbemba', montant: 2800000, taux: 12.5, present: true, op_uuid: 'x' },
  { id: 'b', nom: 'ligne 1\r\nligne 2', montant: 150000, taux: 0.25, present: false },
  { id: 'c', nom: '  Côté ', montant: null },
];

describe('texteCsv', () => {
  it('writes BOM, CR LF between lines only, labels, unformatted values and quotes where needed', () => {
    const texte = texteCsv(MODULE, FICHES);
    expect(texte.startsWith('\uFEFF')).toBe(true);
    expect(texte.slice(1).split('\r\n')).toEqual([
      '"Nom; prénom";Montant versé;Taux;Présent',
      '"Élodie ""Zoé"" Mbemba";2800000;12.5;true',
      '"ligne 1',
      'ligne 2";150000;0.25;false',
      '  Côté ;;;',
    ]);
  });

  it.each<[Valeurs[string], string]>([
    ['a;b', '"a;b"'],
    ['dit "oui"', '"dit ""oui"""'],
    ['a\nb', '"a\nb"'],
    ['a\rb', '"a\rb"'],
    ['a,b', 'a,b'],
    [-1500, '-1500'],
    [1e21, '1000000000000000000000'],
    [1e-7, '0.0000001'],
    [Number.NaN, ''],
    [undefined, ''],
  ])('celluleCsv(%j) is %j', (valeur, attendue) => {
    expect(celluleCsv(valeur)).toBe(attendue);
  });

  it('names the file after the module and the day', () => {
    expect(nomFichierCsv(INVITES, new Date(2027, 5, 12, 23, 59))).toBe('module2-12-06-2027.csv');
  });
});

describe('the exported file in LibreOffice Calc', () => {
  const dossier = mkdtempSync(join(tmpdir(), 'vontar-csv-'));
  afterAll(() => rmSync(dossier, { recursive: true, force: true }));

  it('opens with one column per field, the accents intact and the quoted cells whole', () => {
    writeFileSync(join(dossier, 'export.csv'), texteCsv(MODULE, FICHES), 'utf8');
    // Calc reads ";" with the character set left to it (the byte order mark says UTF-8) and
    // writes the sheet back as comma-separated UTF-8; a private profile keeps parallel runs apart.
    execFileSync(
      'soffice',
      [
        '--headless',
        '--norestore',
        `-env:UserInstallation=file://${join(dossier, 'profil')}`,
        '--infilter=CSV:59,34,,1',
        '--convert-to',
        'csv:Text - txt - csv (StarCalc):44,34,76,1',
        '--outdir',
        join(dossier, 'sortie'),
        join(dossier, 'export.csv'),
      ],
      { stdio: 'ignore', timeout: 120_000 },
    );
    const feuille = lignesCsv(readFileSync(join(dossier, 'sortie', 'export.csv'), 'utf8')).map((ligne) =>
      decouperLigneCsv(ligne, ','),
    );
    expect(feuille).toEqual([
      ['Nom; prénom', 'Montant versé', 'Taux', 'Présent'],
      ['Élodie "Zoé" Mbemba', '2800000', '12.5', 'TRUE'],
      ['ligne 1\nligne 2', '150000', '0.25', 'FALSE'],
      ['Côté', '', '', ''],
    ]);
  }, 120_000);
});
