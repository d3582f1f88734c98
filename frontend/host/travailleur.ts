/**
 * Long work (a backup, a CSV file, the team's snapshot) handed to a Web Worker, so that the page
 * keeps painting and answering meanwhile. The worker is started on the first request and kept for
 * the page. `appeler` answers null whenever the worker cannot do the work at all (no workers here,
 * a worker script the web view refuses to start, a request that cannot be copied to it): the
 * caller then does it on the page's thread, as before. A failure of the work itself (a wrong
 * passphrase, an unreadable file) comes back as its message, and is not tried again.
 */

/** What the page and a worker say to each other. */
export interface DemandeTravailleur<D> {
  id: number;
  demande: D;
}

export type ReponseTravailleur<R> =
  | { id: number; ok: true; resultat: R }
  | { id: number; ok: false; message: string }
  /** The worker lacks what the work needs (a web view without IndexedDB or WebCrypto in workers). */
  | { id: number; ok: false; indisponible: true };

export type IssueTravailleur<R> = { ok: true; resultat: R } | { ok: false; message: string };

export interface Travailleur<D, R> {
  appeler(demande: D, transferer?: Transferable[]): Promise<IssueTravailleur<R> | null>;
}

/**
 * `creer` must be written at the call site as `new Worker(new URL('./x.ts', import.meta.url), …)`:
 * that literal form is what the bundler finds and builds as a worker script.
 */
export function travailleur<D, R>(creer: () => Worker): Travailleur<D, R> {
  let courant: Worker | null | undefined;
  let prochainId = 1;
  const enAttente = new Map<number, (issue: IssueTravailleur<R> | null) => void>();

  function abandonner(): void {
    courant?.terminate();
    // Not tried again for this page: a worker that failed to start would fail the same way.
    courant = null;
    for (const repondre of enAttente.values()) repondre(null);
    enAttente.clear();
  }

  function demarrer(): Worker | null {
    if (courant !== undefined) return courant;
    if (typeof Worker === 'undefined') return (courant = null);
    try {
      const nouveau = creer();
      nouveau.onmessage = ({ data }: MessageEvent<ReponseTravailleur<R>>) => {
        if (!data.ok && 'indisponible' in data) return abandonner();
        const repondre = enAttente.get(data.id);
        enAttente.delete(data.id);
        repondre?.(data.ok ? { ok: true, resultat: data.resultat } : { ok: false, message: data.message });
      };
      nouveau.onerror = abandonner;
      nouveau.onmessageerror = abandonner;
      courant = nouveau;
    } catch {
      courant = null;
    }
    return courant;
  }

  return {
    appeler(demande, transferer = []) {
      const cible = demarrer();
      if (!cible) return Promise.resolve(null);
      return new Promise((repondre) => {
        const id = prochainId++;
        enAttente.set(id, repondre);
        try {
          cible.postMessage({ id, demande } satisfies DemandeTravailleur<D>, transferer);
        } catch {
          // A member the structured clone cannot copy: this request is done on the page.
          enAttente.delete(id);
          repondre(null);
        }
      });
    },
  };
}

/**
 * The worker's side: answers each request with `traiter`'s result or the message of its failure.
 * Where `disponible` says the worker lacks what the work needs, it says so instead, and the page
 * does the work itself.
 */
export function servirTravailleur<D, R>(
  traiter: (demande: D) => Promise<{ resultat: R; transferer?: Transferable[] }>,
  disponible: () => boolean = () => true,
): void {
  const portee = self as unknown as {
    onmessage: ((evenement: MessageEvent<DemandeTravailleur<D>>) => void) | null;
    postMessage(message: ReponseTravailleur<R>, transferer?: Transferable[]): void;
  };
  portee.onmessage = ({ data: { id, demande } }) => {
    if (!disponible()) return portee.postMessage({ id, ok: false, indisponible: true });
    void (async () => {
      try {
        const { resultat, transferer } = await traiter(demande);
        portee.postMessage({ id, ok: true, resultat }, transferer ?? []);
      } catch (erreur) {
        portee.postMessage({ id, ok: false, message: erreur instanceof Error ? erreur.message : String(erreur) });
      }
    })();
  };
}
