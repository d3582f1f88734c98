import { describe, expect, it } from 'vitest';
import {
  DELAI_INACTIVITE_COLLABORATEUR_MS,
  DELAI_INACTIVITE_PROPRIETAIRE_MS,
  PERIODE_VERIFICATION_MS,
  surveillerInactivite,
  type CauseExpiration,
} from './surveillerInactivite';

const MINUTE = 60_000;

/** A page, a clock and an interval timer that the test moves by hand. */
function banc(delaiMs = DELAI_INACTIVITE_PROPRIETAIRE_MS) {
  let t = 1_700_000_000_000;
  const rappels = new Map<number, { rappel: () => void; ms: number; prochain: number }>();
  let suivant = 1;
  const fenetre = new EventTarget();
  const doc = Object.assign(new EventTarget(), { visibilityState: 'visible' });
  const expirations: CauseExpiration[] = [];

  const arreter = surveillerInactivite({
    delaiMs,
    onExpire: (cause) => expirations.push(cause),
    maintenant: () => t,
    minuterie: {
      setInterval: (rappel, ms) => {
        rappels.set(suivant, { rappel, ms, prochain: t + ms });
        return suivant++;
      },
      clearInterval: (poignee) => void rappels.delete(poignee as number),
    },
    page: { fenetre, document: doc },
  });

  return {
    expirations,
    arreter,
    actifs: () => rappels.size,
    periodes: () => [...rappels.values()].map((r) => r.ms),
    /** Moves the clock, firing each interval when it falls due (a background page may skip this). */
    avancer(ms: number, minuteriesActives = true) {
      const fin = t + ms;
      for (;;) {
        const due = [...rappels.values()].filter((r) => r.prochain <= fin).sort((a, b) => a.prochain - b.prochain)[0];
        if (!due || !minuteriesActives) break;
        t = due.prochain;
        due.prochain += due.ms;
        due.rappel();
      }
      t = fin;
    },
    appuyer: (type: 'pointerdown' | 'keydown' | 'scroll' | 'pointermove') => fenetre.dispatchEvent(new Event(type)),
    visibilite(etat: 'visible' | 'hidden') {
      doc.visibilityState = etat;
      doc.dispatchEvent(new Event('visibilitychange'));
    },
  };
}

describe('inactivity watch', () => {
  it('checks every 15 seconds', () => {
    expect(banc().periodes()).toEqual([15_000]);
  });

  it.each([
    ['owner device', DELAI_INACTIVITE_PROPRIETAIRE_MS, 15 * MINUTE],
    ['collaborator device', DELAI_INACTIVITE_COLLABORATEUR_MS, 5 * MINUTE],
  ])('on the %s expires at the first check once the limit is reached, once only', (_cas, delai, limite) => {
    const b = banc(delai);
    b.avancer(limite - 1);
    expect(b.expirations).toEqual([]);
    b.avancer(PERIODE_VERIFICATION_MS);
    expect(b.expirations).toEqual(['inactivite']);
    b.avancer(limite);
    b.visibilite('hidden');
    b.visibilite('visible');
    expect(b.expirations).toEqual(['inactivite']);
    expect(b.actifs()).toBe(0);
  });

  it.each(['pointerdown', 'keydown'] as const)('starts the 15 minutes again on %s', (type) => {
    const b = banc();
    b.avancer(14 * MINUTE);
    b.appuyer(type);
    b.avancer(14 * MINUTE);
    expect(b.expirations).toEqual([]);
    b.avancer(MINUTE);
    expect(b.expirations).toEqual(['inactivite']);
  });

  it.each(['scroll', 'pointermove'] as const)('does not count %s as activity', (type) => {
    const b = banc();
    b.avancer(14 * MINUTE);
    b.appuyer(type);
    b.avancer(MINUTE);
    expect(b.expirations).toEqual(['inactivite']);
  });

  it.each([
    ['14 minutes hidden', 14 * MINUTE, []],
    ['15 minutes hidden', 15 * MINUTE, ['arriere-plan']],
    ['an hour hidden', 60 * MINUTE, ['arriere-plan']],
  ])('with background timers frozen, after %s', (_cas, cache, attendu) => {
    const b = banc();
    b.visibilite('hidden');
    b.avancer(cache, false);
    b.visibilite('visible');
    expect(b.expirations).toEqual(attendu);
  });

  it('measures each stay in the background on its own', () => {
    const b = banc();
    b.visibilite('hidden');
    b.avancer(10 * MINUTE, false);
    b.visibilite('visible');
    b.appuyer('keydown');
    b.visibilite('hidden');
    b.avancer(10 * MINUTE, false);
    b.visibilite('visible');
    expect(b.expirations).toEqual([]);
  });

  it('lets the 15-second check lock first when background timers keep running', () => {
    const b = banc();
    b.visibilite('hidden');
    b.avancer(16 * MINUTE);
    b.visibilite('visible');
    expect(b.expirations).toEqual(['inactivite']);
  });

  it('stops listening and checking once stopped', () => {
    const b = banc();
    b.arreter();
    b.arreter();
    expect(b.actifs()).toBe(0);
    b.visibilite('hidden');
    b.avancer(20 * MINUTE, false);
    b.visibilite('visible');
    expect(b.expirations).toEqual([]);
  });
});
