import { describe, expect, it } from 'vitest';
import { estMontantAffiche, estMontantColonne, estMontantLibelle } from './estMontantAffiche';
import { CATALOGUE } from './catalogue/catalogue';
import type { DefinitionChamp, TypeChamp } from './types';

function champ(cle: string, type: TypeChamp | undefined, libelle = 'Valeur'): DefinitionChamp {
  return { cle, libelle, type };
}

// Expected answers of the three rules: display, column, label.
describe.each<[DefinitionChamp, boolean, boolean, boolean]>([
  [champ('prix_unitaire', 'montant'), true, true, true],
  [champ('moyenne_pct', 'montant'), true, true, true],
  [champ('quantite', 'entier'), false, false, false],
  [champ('montant_total', 'texte'), false, false, false],
  [champ('montant_total', undefined), false, false, false],
  [champ('montant_total', 'calcule'), true, true, true],
  [champ('reste_a_payer', 'calcule'), true, false, true],
  [champ('valeur_stock', 'calcule'), true, false, false],
  [champ('recette_jour', 'calcule'), true, false, false],
  [champ('solde_final', 'calcule'), false, true, true],
  [champ('part_famille', 'calcule'), false, true, true],
  [champ('deja_verse', 'calcule'), false, true, false],
  [champ('Montant_Total', 'calcule'), false, true, true],
  [champ('total_moyenne', 'calcule'), true, false, false],
  [champ('total_pct', 'calcule'), true, false, false],
  [champ('total_pourcent', 'calcule'), true, true, false],
  [champ('nombre_places', 'calcule', 'Places (FCFA)'), false, false, true],
  [champ('nombre_places', 'calcule', 'Coût en f cfa'), false, false, true],
  [champ('nombre_places', 'calcule', 'Coût en FCFA2'), false, false, false],
  [champ('nombre_places', 'calcule', 'Coût XOF/place'), false, false, true],
  [champ('taux_pct', 'calcule', 'Taux (FCFA)'), false, false, false],
  [champ('nombre_places', 'calcule', 'Places'), false, false, false],
])('%o', (definition, affiche, colonne, libelle) => {
  it('display rule', () => expect(estMontantAffiche(definition)).toBe(affiche));
  it('column rule', () => expect(estMontantColonne(definition)).toBe(colonne));
  it('label rule', () => expect(estMontantLibelle(definition)).toBe(libelle));
});

describe('catalogue fields', () => {
  const champs = CATALOGUE.flatMap((m) => m.champs.map((c) => [`${m.id}.${c.cle}`, c] as const));

  it.each(champs.filter(([, c]) => c.type !== 'montant' && c.type !== 'calcule'))('%s is money for no rule', (_nom, c) => {
    expect([estMontantAffiche(c), estMontantColonne(c), estMontantLibelle(c)]).toEqual([false, false, false]);
  });

  it.each(champs.filter(([, c]) => c.type === 'calcule'))('%s is shown as money in lists and detail', (_nom, c) => {
    expect(estMontantAffiche(c)).toBe(true);
  });
});
