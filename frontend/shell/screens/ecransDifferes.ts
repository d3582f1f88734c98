/**
 * The screens that not every visit needs, each in a file of its own that is fetched the first
 * time it is drawn: a collaborator's phone downloads neither the owner's screens nor the owner's
 * first-start assistant, and the owner's start-up script leaves out the join screens.
 */
import { differer } from '../../ui/differe/differer';
import { ECRANS } from '../navigation/ecrans';

export const ECRANS_DIFFERES = {
  // Owner only.
  equipe: differer(() => import('../../sharing/team/EcranEquipe').then((m) => m.EcranEquipe), ECRANS.equipe.titreDefaut),
  parametres: differer(() => import('./EcranParametres').then((m) => m.EcranParametres), ECRANS.parametres.titreDefaut),
  journal: differer(() => import('./EcranJournal').then((m) => m.EcranJournal), ECRANS.journal.titreDefaut),
  assistant: differer(
    () => import('../firstStart/AssistantDemarrage').then((m) => m.AssistantDemarrage),
    "Initialisation de l'appareil maître",
  ),
  // A collaborator's join and sign-in screen.
  rejoindre: differer(() => import('../../sharing/join/EcranRejoindre').then((m) => m.EcranRejoindre), "Rejoindre l'équipe"),
  // Everyone's. The module workspace is fetched ahead once a session is open (prechaufferModules).
  module: differer(() => import('../../workspace/module/EspaceModule').then((m) => m.EspaceModule), ECRANS.module.titreDefaut),
  formation: differer(() => import('../../training/EcranFormation').then((m) => m.EcranFormation), ECRANS.formation.titreDefaut),
  // The plan shares its file with the dashboard's charts.
  aide: differer(() => import('./EcranAide').then((m) => m.EcranAide), ECRANS.aide.titreDefaut),
  apropos: differer(() => import('./EcranAPropos').then((m) => m.EcranAPropos), ECRANS.apropos.titreDefaut),
  // Opened only when two devices changed the same record.
  conflits: differer(
    () => import('../../sharing/conflicts/ModaleConflits').then((m) => m.ModaleConflits),
    'Conflit de synchronisation',
  ),
  plan: differer(() => import('../../workspace/vueEnsemble').then((m) => m.EcranPlanTables), ECRANS.plan.titreDefaut),
};

/**
 * Fetches the screens a signed-in collaborator can open, once the page has settled, so that a
 * phone that loses the owner device afterwards still opens them. The owner's screens stay
 * unfetched: a collaborator never sees them.
 */
export function prechargerEcransCollaborateur(): () => void {
  const minuterie = setTimeout(() => {
    void (async () => {
      for (const ecran of [
        ECRANS_DIFFERES.module,
        ECRANS_DIFFERES.conflits,
        ECRANS_DIFFERES.plan,
        ECRANS_DIFFERES.formation,
        ECRANS_DIFFERES.aide,
        ECRANS_DIFFERES.apropos,
      ])
        await ecran.precharger();
    })();
  }, 1000);
  return () => clearTimeout(minuterie);
}
