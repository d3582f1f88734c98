import { describe, expect, it } from 'vitest';
import { CATALOGUE } from '../../model/catalogue/catalogue';
import { classeBadgeStatut, couleurStatut } from './couleurStatut';

describe('couleurStatut', () => {
  it.each([
    ['Confirmé', 'vert'],
    ['Acompte payé', 'vert'],
    ['À confirmer', 'vert'],
    ['Payé', 'vert'],
    ['Validé', 'vert'],
    ['En attente', 'orange'],
    ['En préparation', ''],
    ['Prioritaire', ''],
    ['Réalisé', ''],
    ['Invitation remise', ''],
    ['Décliné', ''],
    ['Soldé', ''],
    ['Réservé', ''],
    ['Acheté & stocké', ''],
    ['Commandé', ''],
    ['À acheter', ''],
    ['Livré jour J', ''],
    ['Encaissé', ''],
    ['Promesse', ''],
    // The other groups, from the general rule.
    ['Terminé', 'vert'],
    ['En service', 'vert'],
    ['En cours', 'orange'],
    ['Stock bas', 'orange'],
    ['Planifié', 'orange'],
    ['Annulé', 'rouge'],
    ['Rejeté', 'rouge'],
    ['En retard', 'rouge'],
    ['Suspendu', 'rouge'],
    ['Archivé', 'gris'],
    ['ARCHIVÉ', 'gris'],
    ['', ''],
  ])('%s → %j', (statut, attendu) => {
    expect(couleurStatut(statut)).toBe(attendu);
  });

  it('gives the first group that matches', () => {
    expect(couleurStatut('Payé en retard')).toBe('vert');
    expect(couleurStatut('En cours, annulé')).toBe('orange');
  });

  it('knows every status of the wedding catalogue', () => {
    const statuts = CATALOGUE.flatMap((m) => m.champs.filter((c) => c.type === 'statut').flatMap((c) => c.options ?? []));
    expect(statuts).toHaveLength(20);
    const verts = statuts.filter((s) => couleurStatut(s) === 'vert');
    expect(verts.sort()).toEqual(['Acompte payé', 'Confirmé', 'Confirmé', 'Payé', 'Validé', 'À confirmer'].sort());
    expect(statuts.filter((s) => couleurStatut(s) === 'orange')).toEqual(['En attente']);
  });

  it('builds the badge classes', () => {
    expect(classeBadgeStatut('Payé')).toBe('vontar-badge vert');
    expect(classeBadgeStatut('Réservé')).toBe('vontar-badge');
    expect(classeBadgeStatut(undefined)).toBe('vontar-badge');
  });
});
