import { existsSync, readFileSync, readdirSync } from 'node:fs';
import { resolve } from 'node:path';
import { describe, expect, it } from 'vitest';
import { CATALOGUE } from '../../model/catalogue/catalogue';
import { NOMS_ICONES } from './nomsIcones';

const ASSETS = resolve(import.meta.dirname, '../../../assets');
const ICONES = resolve(ASSETS, 'icones');

// One visual family: 24-unit grid, 2-unit round strokes, the mid-tone blue that keeps at least
// 3:1 contrast on the light and the dark surfaces (WCAG non-text contrast); fills only as accents.
const TRAIT = '#4A6FD0';
const ACCENT = '#E8A808';

describe('icon files', () => {
  it('lists 56 distinct names', () => {
    expect(new Set(NOMS_ICONES).size).toBe(NOMS_ICONES.length);
    expect(NOMS_ICONES).toHaveLength(56);
  });

  it.each(CATALOGUE.map((m) => [m.id, m.icone]))('module %s: its icon %s is listed and exists', (_id, icone) => {
    expect(NOMS_ICONES).toContain(icone);
    expect(existsSync(resolve(ICONES, `${icone}.svg`))).toBe(true);
  });

  it.each([...NOMS_ICONES])('%s.svg exists and belongs to the family', (nom) => {
    const chemin = resolve(ICONES, `${nom}.svg`);
    expect(existsSync(chemin)).toBe(true);
    const svg = readFileSync(chemin, 'utf8');
    expect(svg).toMatch(
      /^<svg xmlns="http:\/\/www\.w3\.org\/2000\/svg" width="24" height="24" viewBox="0 0 24 24" fill="none" stroke="#4A6FD0" stroke-width="2" stroke-linecap="round" stroke-linejoin="round">/,
    );
    expect(svg.trim().endsWith('</svg>')).toBe(true);
    expect(svg).not.toMatch(/currentColor|<script|<image|href=/i);
    const couleurs = new Set(svg.match(/#[0-9A-Fa-f]{6}/g));
    for (const couleur of couleurs) expect([TRAIT, ACCENT]).toContain(couleur);
  });

  it('holds no icon outside the list', () => {
    const fichiers = readdirSync(ICONES).map((f) => f.replace(/\.svg$/, ''));
    expect(fichiers.sort()).toEqual([...NOMS_ICONES].sort());
  });

  it('has the application logo and the brand logo', () => {
    expect(readFileSync(resolve(ASSETS, 'favicon.svg'), 'utf8')).toMatch(/viewBox="0 0 32 32"/);
    expect(readFileSync(resolve(ASSETS, 'medias/logos/vontar-logo.svg'), 'utf8')).toMatch(/viewBox="0 0 120 32"/);
  });
});
