/**
 * Choosing the organisation's country: the code, the currency label of every amount and the
 * header mentions all follow it. Hand-written mentions are replaced on purpose, so the printed
 * currency can never disagree with the one used on screen.
 */
import { paysParCode, reglagesPays } from '../../model/pays';
import type { Structure } from './Structure';

export function choisirPays(structure: Structure, code: string): Structure {
  return { ...structure, ...reglagesPays(paysParCode(code)) };
}
