// @vitest-environment jsdom
import { beforeEach, describe, expect, it } from 'vitest';
import { attenteApresEchecs, CLE_ECHECS_DEVERROUILLAGE, dureeLisible, LimiteurDeverrouillage } from './LimiteurDeverrouillage';

beforeEach(() => localStorage.clear());

describe('unlock throttle', () => {
  it.each([
    [1, 0],
    [4, 0],
    [5, 30_000],
    [6, 60_000],
    [7, 120_000],
    [9, 480_000],
    [10, 900_000],
    [50, 900_000],
    [5000, 900_000],
  ])('after %i wrong PINs in a row waits %i ms', (echecs, attente) => {
    expect(attenteApresEchecs(echecs)).toBe(attente);
  });

  it.each([
    [1, '1 s'],
    [29_001, '30 s'],
    [60_000, '1 min'],
    [150_000, '2 min 30 s'],
    [900_000, '15 min'],
  ])('writes a wait of %i ms as %j', (ms, texte) => {
    expect(dureeLisible(ms)).toBe(texte);
  });

  it('keeps the count across a reload, per account, whatever the case typed', () => {
    const avant = new LimiteurDeverrouillage();
    for (let i = 0; i < 6; i++) avant.noterEchec('Admin', 1_000);
    const apres = new LimiteurDeverrouillage();
    expect(apres.attenteRestante('admin', 1_000)).toBe(60_000);
    expect(apres.attenteRestante('admin', 61_000)).toBe(0);
    expect(apres.attenteRestante('marie', 1_000)).toBe(0);
    apres.noterReussite('ADMIN');
    expect(new LimiteurDeverrouillage().attenteRestante('admin', 1_000)).toBe(0);
  });

  it('starts from zero when the stored counts are unreadable', () => {
    localStorage.setItem(CLE_ECHECS_DEVERROUILLAGE, '{pas du json');
    expect(new LimiteurDeverrouillage().attenteRestante('admin', 0)).toBe(0);
    localStorage.setItem(
      CLE_ECHECS_DEVERROUILLAGE,
      JSON.stringify({ admin: { echecs: 'x' }, marie: { echecs: 6, bloqueJusqua: 500 } }),
    );
    const limiteur = new LimiteurDeverrouillage();
    expect(limiteur.attenteRestante('admin', 0)).toBe(0);
    expect(limiteur.attenteRestante('marie', 0)).toBe(500);
  });
});
