/**
 * Sample records: the catalogue's examples stored as real records flagged `est_exemple`, so a
 * new user can explore every screen, and removed in one go without touching real records.
 */
import { CATALOGUE } from '../model/catalogue/catalogue';
import type { Valeurs } from '../model/types';
import { evaluerChampsCalcules } from '../model/evaluerChampsCalcules';
import { horodatageIso } from './horodatageIso';
import { base } from './base';
import { journaliser } from './journaliser';
import type { Fiche } from './Enveloppe';
import { mettreAJourComptes } from './compterFiches';
import { estFormation } from './estFormation';
import { cacheFiches } from './cacheFiches';
import { CLE_EXEMPLES_LOCAUX, idExemple, lireExemplesLocaux } from './exemplesLocaux';

export { idExemple };

/** Writes every sample that is not stored yet (an existing one, edited or not, is kept). */
export async function genererExemples(utilisateur: string): Promise<number> {
  const maintenant = horodatageIso();
  let ecrits = 0;
  for (const definition of CATALOGUE) {
    const store = base.fiches(definition.table);
    for (const [index, exemple] of definition.exemples.entries()) {
      const id = idExemple(definition.id, index + 1);
      const fiche: Fiche = {
        ...evaluerChampsCalcules(definition, exemple),
        id,
        op_uuid: `op-${id}`,
        version_enregistrement: 1,
        cree_le: maintenant,
        modifie_le: maintenant,
        est_exemple: true,
        est_formation: false,
      };
      const revisions = await base.transaction('rw', [store, base.meta], async () => {
        if ((await store.get(id)) !== undefined) return undefined;
        const locaux = lireExemplesLocaux((await base.meta.get(CLE_EXEMPLES_LOCAUX))?.valeur);
        const ids = locaux[definition.table] ?? [];
        if (!ids.includes(id)) locaux[definition.table] = [...ids, id];
        const [, revisions] = await Promise.all([
          store.put(fiche),
          mettreAJourComptes(definition.table, 1, 0),
          base.meta.put({ cle: CLE_EXEMPLES_LOCAUX, valeur: locaux }),
        ]);
        return revisions;
      });
      if (revisions) {
        cacheFiches.noterEcriture(definition.table, revisions, [fiche]);
        ecrits++;
      }
    }
  }
  await journaliser(utilisateur, 'GENERATION_EXEMPLES', 'tous_modules', `nb=${ecrits}`);
  return ecrits;
}

/**
 * Removes the samples this device wrote that are still flagged as samples; leaves no tombstones.
 * A record flagged by anyone else (a collaborator, another device's package) is kept, and so is
 * a sample edited since (no longer flagged), which leaves the list of samples for good.
 */
export async function effacerExemples(utilisateur: string): Promise<number> {
  let supprimes = 0;
  for (const definition of CATALOGUE) {
    const store = base.fiches(definition.table);
    // Reading and deleting in one transaction keeps the counts right if another write comes between.
    const { ids, revisions } = await base.transaction('rw', [store, base.meta], async () => {
      const locaux = lireExemplesLocaux((await base.meta.get(CLE_EXEMPLES_LOCAUX))?.valeur);
      const ecrits = new Set(locaux[definition.table] ?? []);
      const exemples = (await store.bulkGet([...ecrits])).filter(
        (fiche): fiche is Valeurs => fiche !== undefined && fiche.est_exemple === true,
      );
      const ids = exemples.map((fiche) => String(fiche.id));
      if (ecrits.size > 0) await base.meta.put({ cle: CLE_EXEMPLES_LOCAUX, valeur: { ...locaux, [definition.table]: [] } });
      if (ids.length === 0) return { ids };
      const [, revisions] = await Promise.all([
        store.bulkDelete(ids),
        mettreAJourComptes(definition.table, -exemples.length, -exemples.filter(estFormation).length),
      ]);
      return { ids, revisions };
    });
    if (revisions) cacheFiches.noterEcriture(definition.table, revisions, [], ids);
    supprimes += ids.length;
  }
  await journaliser(utilisateur, 'EFFACEMENT_EXEMPLES', 'tous_modules', `nb=${supprimes}`);
  return supprimes;
}
