import { describe, expect, it } from 'vitest';
import { libelleEntier } from './libelleEntier';

describe('libelleEntier', () => {
  it.each([
    ['a label shown whole', 'Nombre places', 'Nombre places', 'FCFA', 'Nombre places'],
    ['a label cut by the short-label rules', 'Lieu / Paroisse /', 'Lieu / Paroisse / Salle', 'FCFA', 'Lieu / Paroisse / Salle'],
    ['a label cut to its first words', 'Placement', 'Placement et préférences', 'FCFA', 'Placement et préférences'],
    ['an amount keeps the currency it shows', 'Budget prévu (FCFA)', 'Budget prévu', 'FCFA', 'Budget prévu (FCFA)'],
    ['an amount whose label names the currency', 'Montant (FCFA)', 'Montant (FCFA)', 'FCFA', 'Montant (FCFA)'],
    ['an amount whose label names it in words', 'Prix (FCFA)', 'Prix (en FCFA)', 'FCFA', 'Prix (en FCFA)'],
    [
      'a cut amount label',
      'Total des cotisations (XOF)',
      'Total des cotisations familiales',
      'XOF',
      'Total des cotisations familiales (XOF)',
    ],
    [
      'a label rewritten into other words keeps the words shown',
      'Nb places',
      'Nombre de places réservées',
      'FCFA',
      'Nb places — Nombre de places réservées',
    ],
    ['no currency set', 'Lieu / Paroisse /', 'Lieu / Paroisse / Salle', '', 'Lieu / Paroisse / Salle'],
  ])('%s', (_cas, label, labelComplet, devise, attendu) => {
    expect(libelleEntier({ label, labelComplet }, devise)).toBe(attendu);
  });
});
