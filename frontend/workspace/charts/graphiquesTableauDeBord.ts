/**
 * The figures of the dashboard's four charts, from the records the modules keep: the budget of
 * each ceremony (planned, paid, remaining), the contributions received by source, the guests by
 * status with their seats, and the reverse schedule. Cancelled records ("Annulée") stay out of
 * every sum, as in the module indicators.
 */
import { lireNombre } from '../../model/lireNombre';
import { estAnnulee } from '../../model/catalogue/sommeHorsAnnulees';
import type { Valeurs } from '../../model/types';
import { placesDemandees } from '../plan/placesInvite';
import { regrouperAutres, type DonneesBarres, type GroupeBarres } from './donneesBarres';
import { jourDe } from './jourDe';

function texte(valeur: unknown): string {
  return typeof valeur === 'string' ? valeur.trim() : '';
}

function libelleCeremonie(fiche: Valeurs): string {
  return texte(fiche['intitule_etape']) || texte(fiche['code_ceremonie']) || 'Cérémonie sans nom';
}

/** Ceremonies in the order of the reverse schedule: by date, undated last, then by name. */
function parDate(ceremonies: readonly Valeurs[]): Valeurs[] {
  const cles = new Map(ceremonies.map((fiche) => [fiche, jourDe(fiche['date_evenement']) ?? Number.POSITIVE_INFINITY]));
  return [...ceremonies].sort(
    (a, b) => cles.get(a)! - cles.get(b)! || libelleCeremonie(a).localeCompare(libelleCeremonie(b), 'fr'),
  );
}

export function budgetParCeremonie(ceremonies: readonly Valeurs[]): DonneesBarres {
  const groupes = parDate(ceremonies.filter((fiche) => !estAnnulee(fiche))).map((fiche) => {
    const prevu = lireNombre(fiche['montant_attendu']);
    const paye = lireNombre(fiche['montant_verse']);
    return { libelle: libelleCeremonie(fiche), valeurs: [prevu, paye, Math.max(0, prevu - paye)] };
  });
  return {
    series: [
      { libelle: 'Budget prévu', teinte: 'prevu' },
      { libelle: 'Déjà financé', teinte: 'paye' },
      { libelle: 'Reste à couvrir', teinte: 'reste' },
    ],
    groupes: regrouperAutres(groupes),
    montants: true,
  };
}

/** Sums per key in first-seen order, then largest first. */
function sommesPar(fiches: readonly Valeurs[], cle: (fiche: Valeurs) => string, valeurs: (fiche: Valeurs) => number[]) {
  const parCle = new Map<string, number[]>();
  for (const fiche of fiches) {
    const nom = cle(fiche);
    const ajout = valeurs(fiche);
    const total = parCle.get(nom);
    if (total) ajout.forEach((v, i) => (total[i] = (total[i] ?? 0) + v));
    else parCle.set(nom, ajout);
  }
  return [...parCle].map(([libelle, v]): GroupeBarres => ({ libelle, valeurs: v }));
}

/** Money received ("Entrée"), per `source_poste`: the couple's savings, family dues, friends and committee. */
export function contributionsParSource(operations: readonly Valeurs[]): DonneesBarres {
  const entrees = operations.filter(
    (fiche) =>
      !estAnnulee(fiche) &&
      String(fiche['type_mouvement'] ?? '')
        .toLowerCase()
        .includes('entr'),
  );
  const groupes = sommesPar(
    entrees,
    (fiche) => texte(fiche['source_poste']) || 'Source non précisée',
    (fiche) => [lireNombre(fiche['montant_mvt'])],
  ).sort((a, b) => b.valeurs[0]! - a.valeurs[0]!);
  return { series: [{ libelle: 'Montant reçu', teinte: 'paye' }], groupes: regrouperAutres(groupes), montants: true };
}

const ORDRE_STATUTS = ['Confirmé', 'Invitation remise', 'En attente', 'Décliné'];

/** Guests and the seats they ask for, per confirmation status, in the order of the form's options. */
export function invitesParStatut(invites: readonly Valeurs[]): DonneesBarres {
  const groupes = sommesPar(
    invites,
    (fiche) => texte(fiche['statut']) || 'Sans statut',
    (fiche) => [1, placesDemandees(fiche)],
  );
  const rang = (libelle: string) => {
    const i = ORDRE_STATUTS.indexOf(libelle);
    return i === -1 ? ORDRE_STATUTS.length : i;
  };
  groupes.sort((a, b) => rang(a.libelle) - rang(b.libelle) || a.libelle.localeCompare(b.libelle, 'fr'));
  return {
    series: [
      { libelle: 'Invités', teinte: 'prevu' },
      { libelle: 'Places', teinte: 'neutre' },
    ],
    groupes: regrouperAutres(groupes),
    montants: false,
  };
}
