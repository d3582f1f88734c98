/**
 * The snapshot's text, built where this runs: the snapshot worker, or the page where workers
 * cannot start.
 */
import { lireComptes } from '../../accounts/tableComptes';
import { CLE_INVITATIONS, type Invitation } from '../../accounts/invitations/Invitation';
import { avecExpirationMs, estInvitation } from '../../accounts/invitations/listeInvitations';
import { CLE_STRUCTURE } from '../../documents/identity/enregistrerStructure';
import { fusionnerStructure, type Structure } from '../../documents/identity/Structure';
import { APPLICATION } from '../../model/application';
import { base } from '../../store/base';
import { lireTombstones } from '../../store/appliquerTombstones';
import { tablesHorsFormation } from '../tablesHorsFormation';
import type { Instantane } from '../types';

export interface MemoirePartage {
  invitations: Invitation[];
  structure: Structure;
  /** Told how many invitation entries were left out as unreadable, when there are any. */
  surInvitationsIgnorees?: (nombre: number) => void;
}

export async function texteInstantane(memoire: MemoirePartage): Promise<string> {
  const [tables, comptes, invitationsStockees, structureStockee, tombstones] = await Promise.all([
    tablesHorsFormation(),
    lireComptes(),
    base.meta.get(CLE_INVITATIONS),
    base.parametres.get(CLE_STRUCTURE),
    lireTombstones(),
  ]);
  const entrees: unknown[] = Array.isArray(invitationsStockees?.valeur) ? invitationsStockees.valeur : memoire.invitations;
  const invitations = entrees.filter(estInvitation);
  if (invitations.length < entrees.length) memoire.surInvitationsIgnorees?.(entrees.length - invitations.length);
  const instantane: Instantane = {
    app_nom: APPLICATION.titre,
    app_version: APPLICATION.version,
    identifiant_paquet: APPLICATION.identifiantPaquet,
    structure: structureStockee ? fusionnerStructure(structureStockee.valeur) : memoire.structure,
    comptes,
    invitations: avecExpirationMs(invitations),
    tables,
    tombstones,
  };
  return JSON.stringify(instantane);
}
