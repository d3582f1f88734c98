/**
 * Settling a conflict on this device: the chosen version is written over the record with a
 * version above both, so every device that held either version takes it as the newer one.
 * The record is written directly (the store's upsert would merge it into the stored copy and
 * journal an ordinary change), together with the counts row and the journal entry.
 */
import { moduleParTable } from '../../model/catalogue/catalogue';
import type { Valeurs } from '../../model/types';
import { base } from '../../store/base';
import { cacheFiches } from '../../store/cacheFiches';
import { mettreAJourComptes } from '../../store/compterFiches';
import { estFormation } from '../../store/estFormation';
import { horodatageIso } from '../../store/horodatageIso';
import { journaliser } from '../../store/journaliser';
import { nouvelUuid } from '../../store/nouvelUuid';
import type { Conflit } from '../types';
import { versionDe } from '../versionDe';

export type ChoixConflit = 'local' | 'distant';

export async function resoudreConflit(conflit: Conflit, choix: ChoixConflit, auteur: string | null | undefined): Promise<string> {
  const definition = moduleParTable(conflit.table);
  if (!definition) throw new Error(`Aucun module ne range ses fiches dans « ${conflit.table} ».`);
  const version = Math.max(versionDe(conflit.local), versionDe(conflit.distant)) + 1;
  const fiche: Valeurs = {
    ...(choix === 'local' ? conflit.local : conflit.distant),
    id: conflit.id,
    version_enregistrement: version,
    op_uuid: nouvelUuid(),
    modifie_le: horodatageIso(),
  };
  const store = base.fiches(definition.table);
  const action = choix === 'local' ? 'CONFLIT_RESOLU_LOCAL' : 'CONFLIT_RESOLU_DISTANT';
  const revisions = await base.transaction('rw', [store, base.meta, base.journal], async () => {
    const stockee = await store.get(conflit.id);
    await store.put(fiche);
    const revisions = await mettreAJourComptes(
      definition.table,
      stockee ? 0 : 1,
      Number(estFormation(fiche)) - Number(estFormation(stockee)),
    );
    await journaliser(
      auteur?.trim() ? auteur : 'proprietaire',
      action,
      `${definition.table}:${conflit.id}`,
      `version=${version}`,
    );
    return revisions;
  });
  cacheFiches.noterEcriture(definition.table, revisions, [fiche]);
  const issue = choix === 'local' ? 'version locale conservée' : 'version distante appliquée';
  return `Conflit résolu sur ${conflit.id.slice(0, 10)} (${issue}).`;
}
