/** A stored "JJ/MM/AAAA" date as a day number (days since 1970-01-01, UTC), or undefined when not a real date. */
import { validerDate } from '../../model/validerDate';

export function jourDe(valeur: unknown): number | undefined {
  if (typeof valeur !== 'string') return undefined;
  const iso = validerDate(valeur.trim()).iso;
  if (!iso) return undefined;
  return Math.round(Date.parse(`${iso}T00:00:00Z`) / 86_400_000);
}

/** Today's local calendar date as a day number, on the same count as `jourDe`. */
export function jourDuJour(maintenant: Date = new Date()): number {
  return Math.round(Date.UTC(maintenant.getFullYear(), maintenant.getMonth(), maintenant.getDate()) / 86_400_000);
}
