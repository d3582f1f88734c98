/**
 * The records a dashboard chart reads, by the rules of the module indicators: never training
 * records; the samples only while a table holds nothing else, so they stop weighing on the
 * figures once real records exist.
 */
import type { Valeurs } from '../../model/types';
import { estFormation } from '../../store/estFormation';
import { baseIndicateurs } from '../module/cartesIndicateurs';

export function baseGraphique(fiches: readonly Valeurs[]): readonly Valeurs[] {
  return baseIndicateurs(fiches.filter((fiche) => !estFormation(fiche)));
}
