/**
 * The inactivity watch of an open session. A pointer press or a key press anywhere in the
 * window counts as activity (nothing else: scrolling or moving the mouse does not). Every
 * check period the time since the last activity is compared with the limit; time spent
 * hidden is measured from the moment the page is hidden to the moment it shows again,
 * because timers of a background page may run late or not at all. The watch reports one
 * expiry, then stops itself.
 */

export const DELAI_INACTIVITE_PROPRIETAIRE_MS = 900_000;
export const DELAI_INACTIVITE_COLLABORATEUR_MS = 300_000;
export const PERIODE_VERIFICATION_MS = 15_000;

export type CauseExpiration = 'inactivite' | 'arriere-plan';

export interface Minuterie {
  setInterval(rappel: () => void, ms: number): unknown;
  clearInterval(poignee: unknown): void;
}

/** What the watch listens to: the window for activity, the document for visibility. */
export interface PageSurveillee {
  fenetre: EventTarget;
  document: EventTarget & { readonly visibilityState: string };
}

export interface OptionsInactivite {
  delaiMs: number;
  verifierToutesLesMs?: number;
  onExpire: (cause: CauseExpiration) => void;
  maintenant?: () => number;
  /** Last activity when the watch starts; now by default (the session just opened). */
  derniereActivite?: number;
  minuterie?: Minuterie;
  page?: PageSurveillee;
}

const EVENEMENTS_ACTIVITE = ['pointerdown', 'keydown'] as const;

function minuterieGlobale(): Minuterie {
  return {
    setInterval: (rappel, ms) => globalThis.setInterval(rappel, ms),
    clearInterval: (poignee) => globalThis.clearInterval(poignee as ReturnType<typeof setInterval>),
  };
}

/** Starts watching; the returned function stops it (safe to call more than once). */
export function surveillerInactivite({
  delaiMs,
  verifierToutesLesMs = PERIODE_VERIFICATION_MS,
  onExpire,
  maintenant = Date.now,
  derniereActivite,
  minuterie = minuterieGlobale(),
  page = { fenetre: window, document },
}: OptionsInactivite): () => void {
  let activite = derniereActivite ?? maintenant();
  let enArrierePlanDepuis: number | null = null;
  let arrete = false;

  const noterActivite = () => {
    activite = maintenant();
  };

  const expirer = (cause: CauseExpiration) => {
    if (arrete) return;
    arreter();
    onExpire(cause);
  };

  const verifier = () => {
    if (maintenant() - activite >= delaiMs) expirer('inactivite');
  };

  const changementVisibilite = () => {
    if (page.document.visibilityState === 'hidden') {
      enArrierePlanDepuis = maintenant();
      return;
    }
    if (enArrierePlanDepuis !== null && maintenant() - enArrierePlanDepuis >= delaiMs) {
      expirer('arriere-plan');
      return;
    }
    enArrierePlanDepuis = null;
  };

  // Capture phase: a control that stops propagation still counts as activity.
  const optionsEcoute: AddEventListenerOptions = { capture: true, passive: true };
  for (const type of EVENEMENTS_ACTIVITE) page.fenetre.addEventListener(type, noterActivite, optionsEcoute);
  page.document.addEventListener('visibilitychange', changementVisibilite);
  const poignee = minuterie.setInterval(verifier, verifierToutesLesMs);

  function arreter() {
    if (arrete) return;
    arrete = true;
    minuterie.clearInterval(poignee);
    for (const type of EVENEMENTS_ACTIVITE) page.fenetre.removeEventListener(type, noterActivite, optionsEcoute);
    page.document.removeEventListener('visibilitychange', changementVisibilite);
  }

  return arreter;
}
