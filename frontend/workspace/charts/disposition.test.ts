import { describe, expect, it } from 'vitest';
import { chronologieCeremonies } from './chronologieCeremonies';
import { disposerBarres, LARGEUR_GRAPHIQUE } from './disposerBarres';
import { disposerChronologie } from './disposerChronologie';
import type { DonneesBarres } from './donneesBarres';
import { jourDe } from './jourDe';

const donnees = (valeurs: number[][]): DonneesBarres => ({
  series: [
    { libelle: 'A', teinte: 'prevu' },
    { libelle: 'B', teinte: 'paye' },
  ],
  groupes: valeurs.map((v, i) => ({ libelle: `G${i}`, valeurs: v })),
  montants: false,
});

describe('disposerBarres', () => {
  it('gives bars proportional widths on one scale, the largest ending before the value room', () => {
    const d = disposerBarres(
      donnees([
        [100, 50],
        [25, 0],
      ]),
    );
    const [a, b] = d.groupes;
    expect(a!.barres[0]!.largeur).toBeCloseTo(2 * a!.barres[1]!.largeur);
    expect(a!.barres[0]!.largeur).toBeCloseTo(4 * b!.barres[0]!.largeur);
    expect(b!.barres[1]!.largeur).toBe(0);
    const fin = a!.barres[0]!.x + a!.barres[0]!.largeur;
    expect(fin).toBeLessThan(LARGEUR_GRAPHIQUE - 100);
    expect(d.graduations.map((g) => g.libelle)).toEqual(['0', '25', '50', '75', '100']);
    expect(d.graduations.at(-1)!.x).toBeCloseTo(fin);
  });

  it('stacks groups downward without overlap', () => {
    const d = disposerBarres(
      donnees([
        [1, 2],
        [3, 4],
        [5, 6],
      ]),
    );
    const bas = d.groupes.map((g) => g.barres.at(-1)!.y + g.barres.at(-1)!.hauteur);
    d.groupes.slice(1).forEach((g, i) => expect(g.yLibelle - 13).toBeGreaterThanOrEqual(bas[i]!));
    expect(d.hauteur).toBeGreaterThan(bas.at(-1)!);
  });

  it('lays out one value and no value without NaN', () => {
    const une = disposerBarres(donnees([[7]]));
    expect(une.groupes[0]!.barres.map((b) => b.valeur)).toEqual([7, 0]);
    const vide = disposerBarres(donnees([]));
    expect(vide.groupes).toEqual([]);
    for (const d of [une, vide]) expect(JSON.stringify(d)).not.toMatch(/null|NaN/);
  });
});

describe('disposerChronologie', () => {
  const aujourdhui = jourDe('15/06/2027')!;

  it('places ceremonies in date order along the axis, today between them', () => {
    const chrono = chronologieCeremonies(
      [
        { intitule_etape: 'Dot', date_evenement: '12/06/2027' },
        { intitule_etape: 'Réception', date_evenement: '19/06/2027' },
      ],
      aujourdhui,
    );
    const d = disposerChronologie(chrono, aujourdhui);
    const [dot, reception] = d.etapes;
    expect(dot!.x).toBeLessThan(d.xAujourdhui);
    expect(d.xAujourdhui).toBeLessThan(reception!.x);
    expect(dot!.enRetard).toBe(true);
    for (const e of d.etapes) {
      expect(e.x).toBeGreaterThan(0);
      expect(e.x).toBeLessThan(d.largeur);
    }
    expect(reception!.yLibelle).toBeGreaterThan(dot!.yMarque);
  });

  it('spans a single day and an empty schedule without dividing by zero', () => {
    const seule = disposerChronologie(chronologieCeremonies([{ date_evenement: '15/06/2027' }], aujourdhui), aujourdhui);
    expect(seule.etapes[0]!.x).toBeCloseTo(seule.xAujourdhui);
    expect(seule.etapes[0]!.x).toBeCloseTo(seule.largeur / 2);
    const vide = disposerChronologie(chronologieCeremonies([], aujourdhui), aujourdhui);
    expect(vide.etapes).toEqual([]);
    expect(Number.isFinite(vide.xAujourdhui)).toBe(true);
  });

  it('writes at most six month marks over a long span', () => {
    const chrono = chronologieCeremonies([{ date_evenement: '01/01/2026' }, { date_evenement: '31/12/2028' }], aujourdhui);
    const d = disposerChronologie(chrono, aujourdhui);
    expect(d.reperes.length).toBeGreaterThan(1);
    expect(d.reperes.length).toBeLessThanOrEqual(6);
    expect(d.reperes[0]!.libelle).toMatch(/^\d{2}\/\d{4}$/);
  });
});

describe('labels on a phone-width drawing', () => {
  it('cuts long labels to the width and keeps short ones whole', () => {
    const long = 'Bénédiction nuptiale et Grande Réception (250 convives)';
    const d = disposerBarres(
      {
        series: [{ libelle: 'A', teinte: 'prevu' }],
        groupes: [
          { libelle: long, valeurs: [1] },
          { libelle: 'Dot', valeurs: [2] },
        ],
        montants: false,
      },
      300,
    );
    expect(d.groupes[0]!.libelleCourt.endsWith('…')).toBe(true);
    expect(d.groupes[0]!.libelleCourt.length * 7.2).toBeLessThanOrEqual(300);
    expect(d.groupes[1]!.libelleCourt).toBe('Dot');
    const aujourdhui = jourDe('15/06/2027')!;
    const chrono = chronologieCeremonies(
      [{ intitule_etape: long, date_evenement: '01/01/2026' }, { date_evenement: '31/12/2028' }],
      aujourdhui,
    );
    const etroite = disposerChronologie(chrono, aujourdhui, 300);
    expect(etroite.etapes[0]!.texte.length * 7.2).toBeLessThanOrEqual(300);
    expect(etroite.reperes.length).toBeLessThanOrEqual(4);
  });
});
