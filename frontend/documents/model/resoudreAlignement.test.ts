import { describe, expect, it } from 'vitest';
import { alignementVide, definirCellule, definirColonne, definirDensite } from '../identity/alignementCellule';
import type { TypeChamp } from '../../model/types';
import { alignementParDefaut } from './alignementParDefaut';
import { resoudreAlignement } from './resoudreAlignement';

describe('default horizontal alignment', () => {
  it.each<[string, TypeChamp | undefined, 'left' | 'center' | 'right']>([
    ['montant_attendu', 'montant', 'right'],
    ['quantite', 'entier', 'right'],
    ['poids', 'decimal', 'right'],
    ['reste_a_payer', 'calcule', 'right'],
    ['nb_places', 'calcule', 'right'],
    ['Taux_Remise', 'calcule', 'right'],
    ['frais_dossier', 'calcule', 'left'],
    ['frais_dossier', 'texte', 'right'],
    ['Acompte', undefined, 'right'],
    ['nb_places', 'texte', 'left'],
    ['date_evenement', 'date', 'center'],
    ['statut', 'statut', 'center'],
    ['Reference_invite', 'texte', 'center'],
    ['  code_ceremonie', 'reference', 'center'],
    ['numero_table', 'texte', 'center'],
    ['id', 'texte', 'center'],
    ['id invite', 'texte', 'center'],
    ['identite', 'texte', 'left'],
    ['derniere_date_appel', 'texte', 'center'],
    ['etat_article', 'select', 'center'],
    ['nom_invite', 'texte', 'left'],
    ['observations', 'textarea', 'left'],
  ])('%s (%s) → %s', (cle, type, attendu) => {
    expect(alignementParDefaut(cle, type)).toBe(attendu);
  });
});

describe('cell alignment resolution', () => {
  const base = definirCellule(
    definirColonne(definirDensite(alignementVide(), 'confort'), 'montant', { h: 'center', pad: 'compact' }),
    'r1',
    'montant',
    { h: 'left', v: 'bottom' },
  );

  it.each([
    ['a cell with its own entry', 'r1', 'montant', { h: 'left', v: 'bottom', pad: 'compact' }],
    ['another cell of the column', 'r2', 'montant', { h: 'center', v: 'middle', pad: 'compact' }],
    ['a cell of an untouched column', 'r1', 'nom', { h: 'left', v: 'middle', pad: 'confort' }],
  ])('%s', (_nom, ligne, cle, attendu) => {
    expect(resoudreAlignement(base, ligne, cle, cle === 'montant' ? 'montant' : 'texte')).toEqual(attendu);
  });

  it('uses the default alignment and normal padding with no preferences', () => {
    expect(resoudreAlignement(alignementVide(), 'r1', 'montant', 'montant')).toEqual({ h: 'right', v: 'middle', pad: 'normal' });
  });
});
