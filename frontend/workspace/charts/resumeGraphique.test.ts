import { describe, expect, it } from 'vitest';
import { CEREMONIES } from '../../model/catalogue/ceremonies';
import { chronologieCeremonies } from './chronologieCeremonies';
import { budgetParCeremonie, invitesParStatut } from './graphiquesTableauDeBord';
import { jourDe } from './jourDe';
import { resumeBarres, resumeChronologie } from './resumeGraphique';

describe('text alternatives of the charts', () => {
  it('gives the totals of each series in the product formats', () => {
    expect(resumeBarres(budgetParCeremonie(CEREMONIES.exemples), 'FCFA', ['cérémonie', 'cérémonies'])).toBe(
      'Budget prévu : 11 250 000 FCFA ; Déjà financé : 6 700 000 FCFA ; Reste à couvrir : 4 550 000 FCFA (3 cérémonies).',
    );
    expect(resumeBarres(invitesParStatut([{ statut: 'Confirmé', quantite: 1200 }]), 'FCFA', ['statut', 'statuts'])).toBe(
      'Invités : 1 ; Places : 1 200 (1 statut).',
    );
    expect(resumeBarres(invitesParStatut([]), 'FCFA', ['statut', 'statuts'])).toBe('Aucune donnée à afficher.');
  });

  it('says how many ceremonies are overdue', () => {
    const chrono = chronologieCeremonies([...CEREMONIES.exemples, { date_evenement: '' }], jourDe('15/06/2027')!);
    expect(resumeChronologie(chrono)).toBe('3 cérémonies datées, de 12/06/2027 à 19/06/2027, 1 en retard, 1 sans date valide.');
    expect(resumeChronologie(chronologieCeremonies([], 0))).toBe('Aucune cérémonie enregistrée.');
  });
});
