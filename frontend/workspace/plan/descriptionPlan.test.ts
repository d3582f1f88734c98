import { describe, expect, it } from 'vitest';
import { STRUCTURE_DEFAUT } from '../../documents/identity/Structure';
import { definitionPdf } from '../../documents/pdf/definitionPdf';
import { construirePageImpression } from '../../documents/print/construirePageImpression';
import { construirePlan } from './construirePlan';
import { descriptionPlan } from './descriptionPlan';

const fiches = [
  { id: 'a', nom_invite: 'Famille <b>Okemba</b>', plan_table: 'Table 1', quantite: 8, statut: 'Confirmé' },
  { id: 'b', nom_invite: 'M. Ngoma', plan_table: 'Table 1', quantite: 4, statut: 'Confirmé' },
  { id: 'c', nom_invite: 'Mme Bouanga', plan_table: 'Table 2', quantite: 1, statut: 'Décliné' },
  { id: 'd', nom_invite: 'Chorale', plan_table: '', quantite: 12, statut: 'En attente' },
];

const description = (orientation: 'portrait' | 'landscape' = 'portrait') =>
  descriptionPlan({
    plan: construirePlan(fiches, 10),
    ceremonie: 'QZV-2026-003',
    filtres: { cote: '', statut: '' },
    structure: { ...STRUCTURE_DEFAUT, nomOrganisme: 'Comité Mariage Okemba' },
    orientation,
    aujourdhui: '14/12/2026',
  });

describe('descriptionPlan', () => {
  it('makes one card per table with its seats and excess, then the guests without a table', () => {
    const d = description();
    expect(d.titre).toBe('Plan de tables — QZV-2026-003');
    expect(d.cartes).toEqual([
      {
        titre: 'Table 1',
        resume: '12 / 10 places (+2)',
        lignes: ['Famille <b>Okemba</b> · 8 places', 'M. Ngoma · 4 places'],
        alerte: true,
      },
      { titre: 'Table 2', resume: '0 / 10 places', lignes: ['Mme Bouanga · décliné'], alerte: false },
      { titre: 'Sans table', resume: '12 places', lignes: ['Chorale · 12 places'], alerte: false },
    ]);
  });

  it('draws the cards in rows of three on a portrait PDF, under the usual header and footer', () => {
    const definition = definitionPdf(description());
    const contenu = definition.content as unknown[];
    const rangs = contenu.filter(
      (bloc) => typeof bloc === 'object' && bloc !== null && 'columns' in bloc && 'unbreakable' in bloc,
    );
    expect(rangs).toHaveLength(1);
    expect((rangs[0] as { columns: unknown[] }).columns).toHaveLength(3);
    expect(JSON.stringify(contenu)).toContain('Comité Mariage Okemba');
    expect(JSON.stringify(contenu)).toContain('12 / 10 places (+2)');
    expect(JSON.stringify(contenu)).not.toContain('"table":{"headerRows"');
    expect(typeof definition.footer).toBe('function');
  });

  it('prints the cards with every text escaped and the over-full table marked', () => {
    const html = construirePageImpression(description('landscape'));
    expect(html).toContain('repeat(4,');
    expect(html).toContain('<section class="carte alerte"><h2><span>Table 1</span>');
    expect(html).toContain('Famille &lt;b&gt;Okemba&lt;/b&gt;');
    expect(html).not.toContain('<b>Okemba');
    expect(html).not.toContain('<table>');
  });
});
