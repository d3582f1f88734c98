import { describe, expect, it } from 'vitest';
import { BUDGET } from '../../model/catalogue/budget';
import { CEREMONIES } from '../../model/catalogue/ceremonies';
import { INVITES } from '../../model/catalogue/invites';
import type { Valeurs } from '../../model/types';
import { baseGraphique } from './baseGraphique';
import { chronologieCeremonies, ETAPES_MAX } from './chronologieCeremonies';
import { GROUPES_MAX, regrouperAutres } from './donneesBarres';
import { budgetParCeremonie, contributionsParSource, invitesParStatut } from './graphiquesTableauDeBord';
import { jourDe } from './jourDe';

const exemples = (fiches: readonly Valeurs[]) => fiches.map((fiche) => ({ ...fiche, est_exemple: true }));

describe('dashboard chart figures from the samples', () => {
  it('budget per ceremony, in date order (then by name), remaining never below 0', () => {
    const donnees = budgetParCeremonie(CEREMONIES.exemples);
    expect(donnees.groupes.map((g) => g.valeurs)).toEqual([
      [2_800_000, 1_950_000, 850_000],
      [7_500_000, 4_100_000, 3_400_000],
      [950_000, 650_000, 300_000],
    ]);
    expect(budgetParCeremonie([{ montant_attendu: 100, montant_verse: 250 }]).groupes[0]!.valeurs).toEqual([100, 250, 0]);
  });

  it('contributions received by source, outflows and cancelled records left out', () => {
    const donnees = contributionsParSource([...BUDGET.exemples, { type_mouvement: 'Entrée', montant_mvt: 9, statut: 'Annulée' }]);
    expect(donnees.groupes).toEqual([
      { libelle: 'Épargne des mariés', valeurs: [3_500_000] },
      { libelle: 'Cotisation famille', valeurs: [1_450_000] },
    ]);
  });

  it('guests and seats per status in the order of the form, declined guests included', () => {
    const donnees = invitesParStatut([...INVITES.exemples, { statut: 'Décliné', quantite: 4 }, { statut: '', quantite: '' }]);
    expect(donnees.groupes).toEqual([
      { libelle: 'Confirmé', valeurs: [2, 8] },
      { libelle: 'Invitation remise', valeurs: [1, 8] },
      { libelle: 'Décliné', valeurs: [1, 4] },
      { libelle: 'Sans statut', valeurs: [1, 0] },
    ]);
  });

  it('gives no group for no record', () => {
    expect(budgetParCeremonie([]).groupes).toEqual([]);
    expect(contributionsParSource([]).groupes).toEqual([]);
    expect(invitesParStatut([]).groupes).toEqual([]);
    expect(chronologieCeremonies([], 0)).toEqual({ etapes: [], cachees: 0, sansDate: 0, enRetard: 0 });
  });
});

describe('baseGraphique', () => {
  it('reads the samples only while nothing else is stored, and never training records', () => {
    const samples = exemples(INVITES.exemples);
    expect(baseGraphique(samples)).toHaveLength(3);
    const reelle = { statut: 'Confirmé', quantite: 1 };
    expect(baseGraphique([...samples, reelle])).toEqual([reelle]);
    expect(baseGraphique([...samples, { ...reelle, est_formation: true }])).toHaveLength(3);
  });
});

describe('20,000 records', () => {
  const ceremonies = Array.from({ length: 20_000 }, (_, i) => ({
    intitule_etape: `Étape ${i}`,
    date_evenement: `${String((i % 28) + 1).padStart(2, '0')}/${String((i % 12) + 1).padStart(2, '0')}/2027`,
    montant_attendu: 1000,
    montant_verse: 400,
    statut: 'En préparation',
  }));

  it('draws at most the group limit and keeps the totals in the last group', () => {
    const donnees = budgetParCeremonie(ceremonies);
    expect(donnees.groupes).toHaveLength(GROUPES_MAX);
    expect(donnees.groupes.at(-1)!.libelle).toBe(`Autres (${20_000 - GROUPES_MAX + 1})`);
    const total = donnees.groupes.reduce((somme, g) => somme + g.valeurs[0]!, 0);
    expect(total).toBe(20_000 * 1000);
  });

  it('shows at most the step limit on the timeline and counts the rest', () => {
    const chrono = chronologieCeremonies(ceremonies, jourDe('01/06/2027')!);
    expect(chrono.etapes).toHaveLength(ETAPES_MAX);
    expect(chrono.cachees).toBe(20_000 - ETAPES_MAX);
  });
});

describe('regrouperAutres', () => {
  it('keeps up to the limit as given and adds up the rest', () => {
    const groupes = [5, 4, 3, 2, 1].map((v) => ({ libelle: String(v), valeurs: [v, 1] }));
    expect(regrouperAutres(groupes, 5)).toEqual(groupes);
    expect(regrouperAutres(groupes, 3)).toEqual([groupes[0], groupes[1], { libelle: 'Autres (3)', valeurs: [6, 3] }]);
  });
});

describe('chronologieCeremonies', () => {
  const aujourdhui = jourDe('15/06/2027')!;

  it('marks as overdue a past ceremony not yet held, never a held or a future one', () => {
    const chrono = chronologieCeremonies(
      [
        ...CEREMONIES.exemples,
        { intitule_etape: 'Essayage', date_evenement: '01/06/2027', statut: 'Réalisé' },
        { intitule_etape: 'Annulée', date_evenement: '01/06/2027', statut: 'Annulée' },
        { intitule_etape: 'Sans date', date_evenement: '31/02/2027', statut: 'Confirmé' },
      ],
      aujourdhui,
    );
    expect(chrono.etapes.map((e) => [e.date, e.enRetard])).toEqual([
      ['01/06/2027', false],
      ['12/06/2027', true],
      ['19/06/2027', false],
      ['19/06/2027', false],
    ]);
    expect(chrono).toMatchObject({ sansDate: 1, enRetard: 1, cachees: 0 });
  });

  it('keeps the overdue ones first when there are too many to draw', () => {
    const passees = Array.from({ length: 3 }, (_, i) => ({ intitule_etape: `Passée ${i}`, date_evenement: '01/01/2027' }));
    const futures = Array.from({ length: 30 }, (_, i) => ({ intitule_etape: `Future ${i}`, date_evenement: '01/12/2027' }));
    const realisees = Array.from({ length: 30 }, () => ({ date_evenement: '01/02/2027', statut: 'Réalisé' }));
    const chrono = chronologieCeremonies([...futures, ...realisees, ...passees], aujourdhui);
    expect(chrono.etapes.filter((e) => e.enRetard)).toHaveLength(3);
    expect(chrono.etapes).toHaveLength(ETAPES_MAX);
    expect(chrono.cachees).toBe(63 - ETAPES_MAX);
  });
});
