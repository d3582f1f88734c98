/**
 * Keeps each module's first-screen copy (see `store/premierEcran`) in step with its store: made
 * from the records held in memory once the background read has them, and made again a moment
 * after any write of the store, so that the next start of the program finds it current. A copy
 * is only stored while the store is still at the revision it was made from.
 */
import { moduleParTable } from '../../model/catalogue/catalogue';
import type { DefinitionModule } from '../../model/types';
import { cacheFiches } from '../../store/cacheFiches';
import { ecrirePremierEcran, revisionPremierEcran } from '../../store/premierEcran';
import { copiePremierEcran } from './premiersDeListe';

/** Writes often come in bursts (an import, a pull): the copy is made once they have stopped. */
const DELAI_APRES_ECRITURE_MS = 1500;

/**
 * Makes and stores the copy of `definition`'s list from the records held in memory, unless the
 * stored one is already at their revision. Resolves whether a copy was stored.
 */
export async function entretenirPremierEcran(definition: DefinitionModule): Promise<boolean> {
  const tenues = cacheFiches.enMemoireAvecRevision(definition.table);
  if (!tenues?.revision || tenues.revision === revisionPremierEcran(definition.table)) return false;
  return ecrirePremierEcran(definition.table, copiePremierEcran(tenues.fiches, tenues.revision, definition));
}

/** Follows every write of a module store and makes its copy again once writes pause; returns what stops it. */
export function entretenirPremiersEcrans(): () => void {
  const minuteries = new Map<string, ReturnType<typeof setTimeout>>();
  const arreter = cacheFiches.suivreEcritures((table) => {
    const definition = moduleParTable(table);
    if (!definition) return;
    clearTimeout(minuteries.get(table));
    minuteries.set(
      table,
      setTimeout(() => {
        minuteries.delete(table);
        // A failure leaves the old copy, which its revision already rules out.
        void entretenirPremierEcran(definition).catch(() => false);
      }, DELAI_APRES_ECRITURE_MS),
    );
  });
  return () => {
    arreter();
    for (const minuterie of minuteries.values()) clearTimeout(minuterie);
    minuteries.clear();
  };
}
