import { describe, expect, it } from 'vitest';
import type { Valeurs } from '../../model/types';
import { filtrerModeFormation, ordreDeChargement, trierParModification } from './ordreDeChargement';

const ids = (fiches: readonly Valeurs[]) => fiches.map((fiche) => fiche['id']);

describe('filtrerModeFormation', () => {
  const fiches: Valeurs[] = [
    { id: 'formation', est_formation: true },
    { id: 'ordinaire', est_formation: false },
    { id: 'sans-drapeau' },
    { id: 'drapeau-nul', est_formation: null },
  ];

  it.each([
    [false, ['ordinaire', 'sans-drapeau', 'drapeau-nul']],
    [true, ['formation']],
  ])('training mode %s', (mode, attendus) => {
    expect(ids(filtrerModeFormation(fiches, mode))).toEqual(attendus);
  });
});

describe('trierParModification', () => {
  it.each<[string, Valeurs[], string[]]>([
    [
      'newest first across days and years',
      [
        { id: 'a', modifie_le: '2026-11-20T08:00:00.000Z' },
        { id: 'b', modifie_le: '2027-01-02T00:00:00.000Z' },
        { id: 'c', modifie_le: '2026-11-20T08:00:00.001Z' },
        { id: 'd', modifie_le: '2026-02-28T23:59:59.999Z' },
      ],
      ['b', 'c', 'a', 'd'],
    ],
    [
      'a missing timestamp goes last',
      [{ id: 'a' }, { id: 'b', modifie_le: '2026-01-01T00:00:00.000Z' }, { id: 'c', modifie_le: null }],
      ['b', 'a', 'c'],
    ],
    [
      'equal timestamps keep their order',
      [
        { id: 'a', modifie_le: '2026-05-01T10:00:00.000Z' },
        { id: 'b', modifie_le: '2026-06-01T10:00:00.000Z' },
        { id: 'c', modifie_le: '2026-05-01T10:00:00.000Z' },
      ],
      ['b', 'a', 'c'],
    ],
  ])('%s', (_cas, fiches, attendus) => {
    expect(ids(trierParModification(fiches))).toEqual(attendus);
  });

  it('leaves the given list untouched', () => {
    const fiches = Object.freeze([
      { id: 'a', modifie_le: '1' },
      { id: 'b', modifie_le: '2' },
    ]);
    expect(ids(trierParModification(fiches))).toEqual(['b', 'a']);
    expect(ids(fiches)).toEqual(['a', 'b']);
  });
});

describe('ordreDeChargement', () => {
  const fiches: Valeurs[] = [
    { id: 'f-ancienne', est_formation: true, modifie_le: '2026-01-01T00:00:00.000Z' },
    { id: 'o-ancienne', modifie_le: '2026-01-01T00:00:00.000Z' },
    { id: 'f-recente', est_formation: true, modifie_le: '2026-03-01T00:00:00.000Z' },
    { id: 'o-recente', est_formation: false, modifie_le: '2026-03-01T00:00:00.000Z' },
  ];

  it.each([
    [false, ['o-recente', 'o-ancienne']],
    [true, ['f-recente', 'f-ancienne']],
  ])('training mode %s: that mode only, newest first', (mode, attendus) => {
    expect(ids(ordreDeChargement(fiches, mode))).toEqual(attendus);
  });
});
