import { describe, expect, it } from 'vitest';
import { dateDuJour, isoVersDate, masquerDate, segmentDate, validerDate, verifierDateEnCours } from './validerDate';

const FORMAT = 'Format attendu : JJ/MM/AAAA (ex. 20/11/2026).';
const MOIS = 'Le mois doit être compris entre 01 et 12.';
const ANNEE = "L'année doit être comprise entre 1900 et 2100.";
const JOUR = 'Le jour doit être compris entre 01 et 31.';

describe('dateDuJour', () => {
  it.each([
    [new Date(2026, 10, 20, 23, 59), '20/11/2026'],
    [new Date(2027, 0, 5, 0, 0), '05/01/2027'],
    [new Date(1999, 11, 31, 12, 0), '31/12/1999'],
  ])('reads the local calendar of %s', (maintenant, attendu) => {
    expect(dateDuJour(maintenant)).toBe(attendu);
  });

  it('gives a date the strict check accepts', () => {
    expect(validerDate(dateDuJour()).valide).toBe(true);
  });
});

describe('validerDate', () => {
  it.each([
    ['  29/02/2024  ', '2024-02-29'],
    ['20/11/2026', '2026-11-20'],
    ['29/02/2000', '2000-02-29'],
    ['01/01/1900', '1900-01-01'],
    ['31/12/2100', '2100-12-31'],
  ])('accepts %j as %s', (texte, iso) => {
    expect(validerDate(texte)).toEqual({ valide: true, iso });
  });

  it.each([
    ['1/2/2026', FORMAT],
    ['2026-02-01', FORMAT],
    ['20/11/26', FORMAT],
    ['20/11/2026 10:00', FORMAT],
    ['', FORMAT],
    ['01/13/2026', MOIS],
    ['01/13/1800', MOIS],
    ['01/00/2026', MOIS],
    ['01/01/1899', ANNEE],
    ['01/01/2101', ANNEE],
    ['29/02/2026', "La date 29/02/2026 n'existe pas dans le calendrier."],
    ['29/02/1900', "La date 29/02/1900 n'existe pas dans le calendrier."],
    ['31/04/2026', "La date 31/04/2026 n'existe pas dans le calendrier."],
    [' 00/01/2026', "La date 00/01/2026 n'existe pas dans le calendrier."],
    ['32/01/2026', "La date 32/01/2026 n'existe pas dans le calendrier."],
  ])('rejects %j', (texte, erreur) => {
    expect(validerDate(texte)).toEqual({ valide: false, erreur });
  });
});

describe('verifierDateEnCours', () => {
  it.each([
    ['3', false, { valide: true }],
    ['', false, { valide: true }],
    ['   ', false, { valide: true }],
    ['', true, { valide: false, erreur: 'La date est obligatoire (format JJ/MM/AAAA).' }],
    ['32', false, { valide: false, erreur: JOUR }],
    ['00', false, { valide: false, erreur: JOUR }],
    ['12/13', false, { valide: false, erreur: MOIS }],
    ['12/00', false, { valide: false, erreur: MOIS }],
    ['12/12/20', false, { valide: true }],
    ['31/02/202', false, { valide: true }],
    ['31/02/2026', false, { valide: false, erreur: "La date 31/02/2026 n'existe pas dans le calendrier." }],
    ['01/01/1899', true, { valide: false, erreur: ANNEE }],
    ['20/11/2026', true, { valide: true, iso: '2026-11-20' }],
  ])('judges %j (obligatoire %s)', (texte, obligatoire, attendu) => {
    expect(verifierDateEnCours(texte, obligatoire)).toEqual(attendu);
  });
});

describe('masquerDate', () => {
  it.each([
    ['1', '1'],
    ['12/', '12'],
    ['12/3', '12/3'],
    ['1211', '12/11'],
    ['12112', '12/11/2'],
    ['20112026', '20/11/2026'],
    ['2011202699', '20/11/2026'],
    ['20/11/2026', '20/11/2026'],
    ['2a0-1 1', '20/11'],
    ['2026-11-20', '20/11/2026'],
    [' 2026-11-20T10:30:00Z', '20/11/2026'],
    ['', ''],
  ])('masks %j as %j', (brut, attendu) => {
    expect(masquerDate(brut)).toBe(attendu);
  });

  it('yields what was typed digit by digit', () => {
    let saisie = '';
    for (const touche of '20112026') saisie = masquerDate(saisie + touche);
    expect(saisie).toBe('20/11/2026');
  });
});

describe('isoVersDate', () => {
  it.each([
    ['2026-11-20', '20/11/2026'],
    ['  2026-11-20 08:00', '20/11/2026'],
    ['20/11/2026', '20/11/2026'],
    ['  pas une date ', '  pas une date '],
    ['2026-1-20', '2026-1-20'],
  ])('turns %j into %j', (texte, attendu) => {
    expect(isoVersDate(texte)).toBe(attendu);
  });
});

describe('segmentDate', () => {
  it.each([
    [0, 0, 2],
    [2, 0, 2],
    [3, 3, 5],
    [5, 3, 5],
    [6, 6, 10],
    [10, 6, 10],
  ])('caret %i selects %i-%i', (position, debut, fin) => {
    expect(segmentDate(position)).toEqual({ debut, fin });
  });
});
