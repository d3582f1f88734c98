/** A sync package of this device: its business records outside training and its deletion markers. */
import { horodatageIso } from '../../store/horodatageIso';
import { lireTombstones } from '../../store/appliquerTombstones';
import { tablesHorsFormation } from '../tablesHorsFormation';
import type { PaquetSync } from '../types';
import { appareilEmetteur } from './appareilEmetteur';

export async function construirePaquet(maintenant: Date = new Date()): Promise<PaquetSync> {
  const [appareil, tables, tombstones] = await Promise.all([appareilEmetteur(), tablesHorsFormation(), lireTombstones()]);
  return { version_format: 1, appareil_emetteur: appareil, genere_le: horodatageIso(maintenant), tables, tombstones };
}
