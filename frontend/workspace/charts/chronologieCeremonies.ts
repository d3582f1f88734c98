/**
 * The reverse schedule as a timeline: each ceremony at its date, those whose date has passed
 * without being "Réalisé" marked as overdue. Only `ETAPES_MAX` are drawn: the overdue ones
 * first (they need acting on), then the next ones by date; the others are counted.
 */
import { estAnnulee } from '../../model/catalogue/sommeHorsAnnulees';
import type { Valeurs } from '../../model/types';
import { jourDe } from './jourDe';

export const ETAPES_MAX = 15;
export const STATUT_REALISE = 'Réalisé';

export interface EtapeChronologie {
  libelle: string;
  /** As stored: "JJ/MM/AAAA". */
  date: string;
  jour: number;
  statut: string;
  enRetard: boolean;
}

export interface Chronologie {
  etapes: EtapeChronologie[];
  /** Ceremonies with a date that were left out of the drawing. */
  cachees: number;
  /** Ceremonies without a valid date, which no timeline can place. */
  sansDate: number;
  enRetard: number;
}

const texte = (valeur: unknown) => (typeof valeur === 'string' ? valeur.trim() : '');

export function chronologieCeremonies(ceremonies: readonly Valeurs[], aujourdhui: number): Chronologie {
  const datees: EtapeChronologie[] = [];
  let sansDate = 0;
  for (const fiche of ceremonies) {
    if (estAnnulee(fiche)) continue;
    const jour = jourDe(fiche['date_evenement']);
    if (jour === undefined) {
      sansDate += 1;
      continue;
    }
    const statut = texte(fiche['statut']);
    datees.push({
      libelle: texte(fiche['intitule_etape']) || texte(fiche['code_ceremonie']) || 'Cérémonie sans nom',
      date: texte(fiche['date_evenement']),
      jour,
      statut,
      enRetard: jour < aujourdhui && statut !== STATUT_REALISE,
    });
  }
  datees.sort((a, b) => a.jour - b.jour || a.libelle.localeCompare(b.libelle, 'fr'));
  const enRetard = datees.filter((e) => e.enRetard);
  const gardees =
    datees.length <= ETAPES_MAX
      ? datees
      : [...enRetard.slice(0, ETAPES_MAX), ...datees.filter((e) => !e.enRetard && e.jour >= aujourdhui)]
          .slice(0, ETAPES_MAX)
          .sort((a, b) => a.jour - b.jour || a.libelle.localeCompare(b.libelle, 'fr'));
  return { etapes: gardees, cachees: datees.length - gardees.length, sansDate, enRetard: enRetard.length };
}
