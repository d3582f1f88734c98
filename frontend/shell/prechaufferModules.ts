/**
 * Once the owner's session is open and its first screen has settled, every module's records are
 * read into memory in the background, in small batches, and each module's list is prepared
 * (search texts, ranks of the sort it opens with) in short slices, so that opening a module, even
 * one of 20,000 guests, needs neither a read nor a sort. The screens' icons are loaded first.
 * Before all that, each list's stored first screen is read (one small transaction), so a list
 * opened while its store is still being read shows its first rows and count at once; each copy
 * is made again once its store is read, and after writes.
 */
import { CATALOGUE } from '../model/catalogue/catalogue';
import { cacheFiches } from '../store/cacheFiches';
import { chargerPremiersEcrans } from '../store/premierEcran';
import { prechargerIcones } from '../ui/prechargerIcones';
import { NOMS_ICONES } from '../workspace/display/nomsIcones';
import { ECRANS_DIFFERES } from './screens/ecransDifferes';

/** How long the first screen of a session is left alone before the module records are read. */
const DELAI_PRECHAUFFAGE_MS = 250;

/** Starts the background work; returns the way to stop it (before it starts, or between two slices). */
export function prechaufferModules(): () => void {
  let annule = false;
  let arreterEntretien: (() => void) | undefined;
  const estAnnule = () => annule;
  void chargerPremiersEcrans(CATALOGUE.map((definition) => definition.table)).catch(() => undefined);
  // The workspace's code is not in the start-up script: the upkeep of the copies arrives with it.
  const entretien = import('../workspace/module/entretenirPremierEcran').catch(() => null);
  void entretien.then((module) => {
    if (module && !annule) arreterEntretien = module.entretenirPremiersEcrans();
  });
  const minuterie = setTimeout(() => {
    prechargerIcones(NOMS_ICONES);
    void (async () => {
      void ECRANS_DIFFERES.module.precharger();
      const preparation = await import('../workspace/module/preparerListeModule').catch(() => null);
      const copies = await entretien;
      for (const definition of CATALOGUE) {
        if (annule) return;
        await cacheFiches.prechauffer([definition.table]);
        // A failure only leaves that list to be prepared when it is opened.
        await preparation?.preparerListeModule(definition, estAnnule).catch(() => false);
        if (!annule) await copies?.entretenirPremierEcran(definition).catch(() => false);
        // The table plan opens from the guests: built now, it opens without building.
        if (!annule && definition.table === 'invites_tables')
          await import('../workspace/vueEnsemble').then((m) => m.preparerPlan()).catch(() => undefined);
      }
    })();
  }, DELAI_PRECHAUFFAGE_MS);
  return () => {
    annule = true;
    clearTimeout(minuterie);
    arreterEntretien?.();
  };
}
