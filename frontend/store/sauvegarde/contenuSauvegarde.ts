/**
 * What a backup holds: the identity and every record of the five module stores (training and
 * sample records included), in catalogue order and each store in key order. Accounts, the
 * journal, `meta` and training progress stay out of it.
 */
import { CATALOGUE } from '../../model/catalogue/catalogue';
import { APPLICATION } from '../../model/application';
import type { Valeurs } from '../../model/types';
import { base } from '../base';

export type ContenuSauvegarde = Record<string, unknown> & {
  application: string;
  exporte_le: string;
  structure: unknown;
};

export async function contenuSauvegarde(structure: unknown, maintenant = new Date()): Promise<ContenuSauvegarde> {
  const stores = CATALOGUE.map((definition) => base.fiches(definition.table));
  const lignes: Valeurs[][] = await base.transaction('r', stores, () => Promise.all(stores.map((store) => store.toArray())));
  const contenu: ContenuSauvegarde = {
    application: APPLICATION.identifiantPaquet,
    exporte_le: maintenant.toISOString(),
    structure,
  };
  CATALOGUE.forEach((definition, i) => {
    contenu[definition.table] = lignes[i];
  });
  return contenu;
}
