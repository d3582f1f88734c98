import { describe, expect, it } from 'vitest';
import { INVITES } from '../../model/catalogue/catalogue';
import type { DefinitionModule, Valeurs } from '../../model/types';
import { decouperLigneCsv, lignesCsv, separateurCsv } from './lignesCsv';
import { texteCsv } from './texteCsv';

/** The file as the import sees it: its lines, each split at the header's separator. */
function lire(texte: string): string[][] {
  const lignes = lignesCsv(texte);
  const separateur = separateurCsv(lignes[0] ?? '');
  return lignes.map((ligne) => decouperLigneCsv(ligne, separateur));
}

const MODULE: DefinitionModule = {
  ...INVITES,
  champs: [
    { cle: 'nom', libelle: 'Nom; prénom', type: 'texte' },
    { cle: 'note', libelle: 'Observations', type: 'textarea' },
  ],
};

describe('reading CSV lines and cells', () => {
  it.each<[string, string, string[][]]>([
    [
      'stray quotes inside unquoted cells are text and end no line',
      'Article;Taille\nTéléviseur;55"\nRadio;12\nÉcran;43"\nEnceinte;8\nLampe;3',
      [
        ['Article', 'Taille'],
        ['Téléviseur', '55"'],
        ['Radio', '12'],
        ['Écran', '43"'],
        ['Enceinte', '8'],
        ['Lampe', '3'],
      ],
    ],
    [
      'a stray quote in the middle of a cell, comma-separated',
      'nom,taille\nTV 55" Samsung,1\nB,2',
      [
        ['nom', 'taille'],
        ['TV 55" Samsung', '1'],
        ['B', '2'],
      ],
    ],
    [
      'quoted semicolons',
      'a;b\n"x;y";"z;"',
      [
        ['a', 'b'],
        ['x;y', 'z;'],
      ],
    ],
    [
      'doubled quotes inside a quoted cell',
      'a;b\n"dit ""oui""";""',
      [
        ['a', 'b'],
        ['dit "oui"', ''],
      ],
    ],
    [
      'white space before an opening quote',
      'a;b\n  "x;y" ; z ',
      [
        ['a', 'b'],
        ['x;y', 'z'],
      ],
    ],
    [
      'a quoted cell over several lines, with a stray quote on the next line',
      'a;b\n"ligne 1\r\nligne 2";1\r\nTV;55"\r\nC;3',
      [
        ['a', 'b'],
        ['ligne 1\r\nligne 2', '1'],
        ['TV', '55"'],
        ['C', '3'],
      ],
    ],
    ['a quote never closed: read line by line', 'a;b\n"ouvert;1\nB;2', [['a', 'b'], ['ouvert;1'], ['B', '2']]],
  ])('%s', (_cas, texte, attendu) => {
    expect(lire(texte)).toEqual(attendu);
  });

  it('reads our own export back cell for cell, a multi-line text in one cell', () => {
    const fiches: Valeurs[] = [
      { nom: 'Mbemba; Awa', note: 'Table 4\r\nprès de l\'estrade, "côté fleurs"' },
      { nom: 'Écran 55"', note: 'ligne 1\nligne 2\n\nligne 4' },
      { nom: 'Ben', note: '' },
    ];
    expect(lire(texteCsv(MODULE, fiches))).toEqual([
      ['Nom; prénom', 'Observations'],
      ...fiches.map((fiche) => [fiche['nom'], fiche['note']]),
    ]);
  });
});
