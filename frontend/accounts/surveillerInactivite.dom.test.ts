// @vitest-environment jsdom
import { describe, expect, it } from 'vitest';
import { surveillerInactivite, type CauseExpiration } from './surveillerInactivite';

describe('inactivity watch on a real page', () => {
  it('counts a press on a control that stops propagation, and listens to the page by default', () => {
    let t = 0;
    let verifier = () => {};
    const expirations: CauseExpiration[] = [];
    const bouton = document.body.appendChild(document.createElement('button'));
    bouton.addEventListener('pointerdown', (e) => e.stopPropagation());
    const arreter = surveillerInactivite({
      delaiMs: 900_000,
      onExpire: (cause) => expirations.push(cause),
      maintenant: () => t,
      minuterie: { setInterval: (rappel) => (verifier = rappel), clearInterval: () => {} },
    });

    t = 800_000;
    bouton.dispatchEvent(new Event('pointerdown', { bubbles: true }));
    t = 1_000_000;
    verifier();
    expect(expirations).toEqual([]);
    t = 1_700_000;
    verifier();
    expect(expirations).toEqual(['inactivite']);
    arreter();
    bouton.remove();
  });
});
