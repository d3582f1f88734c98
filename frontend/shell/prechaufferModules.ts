/**
 * Once the owner's session is open and its first screen has settled, every module's records are
 * read into memory in the background, in small batches, and each module's list is prepared
 * (search texts, ranks of the sort it opens with) in short slices, so that opening a module, even
 * one of 20,000 guests, needs neither a read nor a sort. The screens' icons are loaded first.
 */
import { CATALOGUE } from '../model/catalogue/catalogue';
import { cacheFiches } from '../store/cacheFiches';
import { prechargerIcones } from '../ui/prechargerIcones';
import { NOMS_ICONES } from '../workspace/display/nomsIcones';
import { ECRANS_DIFFERES } from './screens/ecransDifferes';

/** How long the first screen of a session is left alone before the module records are read. */
const DELAI_PRECHAUFFAGE_MS = 250;

/** Starts the background work; returns the way to stop it (before it starts, or between two slices). */
export function prechaufferModules(): () => void {
  let annule = false;
  const estAnnule = () => annule;
  const minuterie = setTimeout(() => {
    prechargerIcones(NOMS_ICONES);
    void (async () => {
      // The workspace's code is not in the start-up script: it arrives here, before any click.
      void ECRANS_DIFFERES.module.precharger();
      const preparation = await import('../workspace/module/preparerListeModule').catch(() => null);
      for (const definition of CATALOGUE) {
        if (annule) return;
        await cacheFiches.prechauffer([definition.table]);
        // A failure only leaves that list to be prepared when it is opened.
        await preparation?.preparerListeModule(definition, estAnnule).catch(() => false);
      }
    })();
  }, DELAI_PRECHAUFFAGE_MS);
  return () => {
    annule = true;
    clearTimeout(minuterie);
  };
}
