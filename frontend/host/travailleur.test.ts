import { afterEach, describe, expect, it, vi } from 'vitest';
import { travailleur } from './travailleur';

/** A worker double: answers each request through `repondre`, or fails as told. */
class FauxTravailleur {
  static crees = 0;
  static comportement: 'repondre' | 'echouer' | 'erreur' | 'indisponible' = 'repondre';
  onmessage: ((e: { data: unknown }) => void) | null = null;
  onerror: (() => void) | null = null;
  onmessageerror: (() => void) | null = null;
  termine = false;
  constructor() {
    FauxTravailleur.crees += 1;
  }
  postMessage({ id, demande }: { id: number; demande: number }): void {
    if (demande < 0) throw new DOMException('not cloneable', 'DataCloneError');
    queueMicrotask(() => {
      if (FauxTravailleur.comportement === 'erreur') return this.onerror?.();
      const data =
        FauxTravailleur.comportement === 'indisponible'
          ? { id, ok: false, indisponible: true }
          : FauxTravailleur.comportement === 'echouer'
            ? { id, ok: false, message: `refusé ${demande}` }
            : { id, ok: true, resultat: demande * 2 };
      this.onmessage?.({ data });
    });
  }
  terminate(): void {
    this.termine = true;
  }
}

afterEach(() => {
  vi.unstubAllGlobals();
  FauxTravailleur.crees = 0;
  FauxTravailleur.comportement = 'repondre';
});

const nouveau = () => travailleur<number, number>(() => new Worker('x'));

describe('a worker call', () => {
  it('answers null where there are no workers, or where the worker cannot start', async () => {
    expect(await nouveau().appeler(1)).toBeNull();
    vi.stubGlobal('Worker', function () {
      throw new Error('refused');
    });
    expect(await nouveau().appeler(1)).toBeNull();
  });

  it('routes each answer to its request, starts one worker, and brings back a failure as its message', async () => {
    vi.stubGlobal('Worker', FauxTravailleur);
    const appel = nouveau();
    expect(await Promise.all([appel.appeler(1), appel.appeler(5)])).toEqual([
      { ok: true, resultat: 2 },
      { ok: true, resultat: 10 },
    ]);
    FauxTravailleur.comportement = 'echouer';
    expect(await appel.appeler(3)).toEqual({ ok: false, message: 'refusé 3' });
    expect(FauxTravailleur.crees).toBe(1);
  });

  it.each(['erreur', 'indisponible'] as const)(
    'answers null for a request it cannot copy, and for every request once the worker is %s',
    async (panne) => {
      vi.stubGlobal('Worker', FauxTravailleur);
      const appel = nouveau();
      expect(await appel.appeler(-1)).toBeNull();
      expect(await appel.appeler(2)).toEqual({ ok: true, resultat: 4 });
      FauxTravailleur.comportement = panne;
      expect(await Promise.all([appel.appeler(1), appel.appeler(2)])).toEqual([null, null]);
      FauxTravailleur.comportement = 'repondre';
      // Not started again in this page.
      expect(await appel.appeler(4)).toBeNull();
      expect(FauxTravailleur.crees).toBe(1);
    },
  );
});
