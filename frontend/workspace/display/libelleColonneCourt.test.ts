import { describe, expect, it } from 'vitest';
import { libelleColonneCourt } from './libelleColonneCourt';

describe('libelleColonneCourt', () => {
  it.each([
    ['N° carton', 'Réf.'],
    ['Intitulé cérémonie', 'Intitulé'],
    ['Montant contrat', 'Montant'],
    ['Nom invité / Couple', 'Nom invité /'],
    ['Budget prévu', 'Budget prévu'],
    ['Immatriculation du véhicule', 'Véhicule'],
    ['Numéro de facture', 'Réf.'],
    ['Facture n° 12', 'Réf.'],
    ['Catégorie de dépense', 'Cat.'],
    ['Categorie', 'Cat.'],
    ['Conducteur affecté', 'Conducteur'],
    ['Statut contrat', 'Statut'],
    ['Date confirmation', 'Date'],
    ['Montant réellement versé', 'Versé'],
    ['Montant  attendu propriétaire', 'Attendu'],
    ['Reste a verser / arriéré', 'Arriéré'],
    ['Total des arrierés', 'Arriéré'],
    ['Solde à régler', 'Solde'],
    ['Cout total calculé', 'Coût'],
    ['Prix unitaire', 'Prix'],
    ['Budget couverts (FCFA)', 'Budget'],
    ['Responsable comité', 'Responsable'],
    ['Désignationcomplètedelarticle', 'Désignationc'],
  ])('%s → %s', (libelle, attendu) => {
    expect(libelleColonneCourt({ cle: 'x', libelle })).toBe(attendu);
  });

  it('takes the key when there is no definition or no label', () => {
    expect(libelleColonneCourt('quantite')).toBe('quantite');
    expect(libelleColonneCourt({ cle: 'date_mvt', libelle: '' })).toBe('Date');
  });
});
