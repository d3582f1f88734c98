/**
 * Revokes an active collaborator account or reactivates a revoked one. The owner account is
 * never touched. The new flag is written on the stored record, not on the screen's copy: a pull
 * may have stored the collaborator's personal credentials since the list was read, and writing
 * the older copy back would undo them.
 */
import { base } from '../store/base';
import { journaliser } from '../store/journaliser';
import type { Compte } from './Compte';
import { ecrireCompte, tableComptes } from './tableComptes';

export type ResultatBascule = { change: false } | { change: true; compte: Compte; message: string };

export async function basculerActifCompte(compte: Compte, auteur: string): Promise<ResultatBascule> {
  if (compte.role === 'proprietaire') return { change: false };
  const modifie = await base.transaction('rw', [tableComptes(), base.journal], async () => {
    const stocke = (await tableComptes().get(compte.id)) ?? compte;
    if (stocke.role === 'proprietaire') return null;
    // The state the person asked for, from the copy they saw, laid over the stored record.
    const nouveau: Compte = { ...stocke, actif: !compte.actif };
    await ecrireCompte(nouveau);
    await journaliser(
      auteur || 'proprietaire',
      nouveau.actif ? 'REACTIVATION_COLLAB' : 'REVOCATION_COLLAB',
      nouveau.identifiant,
      String(nouveau.role),
    );
    return nouveau;
  });
  if (!modifie) return { change: false };
  return {
    change: true,
    compte: modifie,
    message: modifie.actif ? `Compte ${modifie.identifiant} réactivé.` : `Accès de ${modifie.identifiant} révoqué immédiatement.`,
  };
}
