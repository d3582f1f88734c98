// @vitest-environment jsdom
import { afterEach, describe, expect, it } from 'vitest';
import { monter, type Montage } from '../../testing/monter';
import { STRUCTURE_DEFAUT, type Structure } from '../identity/Structure';
import type { DescriptionDocument } from '../model/DescriptionDocument';
import { FeuilleA4 } from './FeuilleA4';
import { paginerApercu } from './paginerApercu';

let montage: Montage | undefined;
afterEach(async () => {
  await montage?.demonter();
  montage = undefined;
});

const PNG = 'data:image/png;base64,iVBORw0KGgo=';

function fiche(structure: Partial<Structure> = {}, autres: Partial<DescriptionDocument> = {}): DescriptionDocument {
  return {
    typeDocument: 'fiche',
    titre: 'Cérémonie mariage',
    reference: 'CER-0007',
    dateDocument: '14/02/2026',
    structure: { ...STRUCTURE_DEFAUT, niveaux: ['Comité des fêtes', 'Quartier Moungali'], ...structure },
    entetes: ['Rubrique', 'Information', 'Rubrique', 'Information'],
    lignes: [['Intitulé', 'Dot <coutumière> & "vin"', 'Lieu', 'Brazzaville']],
    alignements: ['left', 'left', 'left', 'left'],
    largeursColonnes: ['19%', '31%', '19%', '31%'],
    signable: true,
    orientation: 'landscape',
    ...autres,
  };
}

async function feuille(description: DescriptionDocument): Promise<Montage> {
  const pages = paginerApercu(description.lignes, description.orientation);
  montage = await monter(<FeuilleA4 description={description} page={pages[0]!} indexPage={0} nombrePages={pages.length} />);
  return montage;
}

describe('FeuilleA4', () => {
  it('lays out the header, title, subtitle and a record sheet table', async () => {
    const m = await feuille(fiche());
    const entete = m.par('doc-a4-header-3col');
    expect(entete.textContent).toContain('Comité des fêtesQuartier Moungali');
    expect(entete.textContent).toContain('Réf. : CER-0007');
    expect(entete.textContent).toContain('Date : 14/02/2026');
    expect(entete.textContent).toContain('Format : A4 Paysage');
    expect(m.conteneur.querySelector('h1')?.textContent).toBe('CÉRÉMONIE MARIAGE');
    expect(m.conteneur.querySelector('.vontar-a4-sous-titre')?.textContent).toBe(
      'Format Paysage (A4 horizontal) (297 × 210 mm) · 4 colonnes',
    );
    expect([...m.conteneur.querySelectorAll('col')].map((c) => (c as HTMLElement).style.width)).toEqual([
      '19%',
      '31%',
      '19%',
      '31%',
    ]);
    const cellules = [...m.conteneur.querySelectorAll('tbody td')];
    expect(cellules.map((c) => c.classList.contains('vontar-a4-rubrique'))).toEqual([true, false, true, false]);
    // Record values are text, never markup.
    expect(cellules[1]?.textContent).toBe('Dot <coutumière> & "vin"');
    expect(m.conteneur.querySelector('tbody b, tbody script')).toBeNull();
    expect(m.conteneur.querySelector('.vontar-a4-pied')?.textContent).toBe('Mon EntrepriseA4 Paysage · Page 1 / 1');
  });

  it('without headers shows no table and no column count', async () => {
    const m = await feuille(fiche({}, { entetes: [], lignes: [], reference: undefined, orientation: 'portrait' }));
    expect(m.peutEtre('apercu-a4-tableau')).toBeNull();
    expect(m.conteneur.querySelector('.vontar-a4-sous-titre')?.textContent).toBe('Format Portrait (A4 vertical) (210 × 297 mm)');
    expect(m.par('doc-a4-header-3col').textContent).not.toContain('Réf.');
  });

  it.each<[string, Partial<Structure>, string[], string]>([
    [
      'switched-off images leave room for a hand signature',
      { signatureDataUrl: PNG, cachetDataUrl: PNG },
      [],
      'Signature et cachet',
    ],
    [
      'signature and seal side by side',
      { apposerSignature: true, signatureDataUrl: PNG, apposerCachet: true, cachetDataUrl: PNG },
      ['Signature', 'Cachet'],
      'Signature importée',
    ],
    ['the seal alone', { apposerCachet: true, cachetDataUrl: PNG }, ['Cachet'], 'Signature importée'],
    [
      'an image that is not inline is not shown',
      { apposerSignature: true, signatureDataUrl: 'https://exemple.test/s.png' },
      [],
      'Signature et cachet',
    ],
  ])('signature block: %s', async (_cas, structure, images, legende) => {
    const m = await feuille(fiche(structure));
    const bloc = m.par('apercu-a4-signature');
    expect([...bloc.querySelectorAll('img')].map((i) => i.alt)).toEqual(images);
    expect(bloc.textContent).toContain(legende);
  });

  it.each<[string, Partial<Structure>, string, string | undefined]>([
    ['defaults', { villeSignature: '', signataireFonction: '' }, 'Fait à ________, le 14/02/2026Le Responsable', undefined],
    [
      'title and name',
      { signataireTitre: 'Maître', signataireNom: 'Awa Ngoma', signataireFonction: 'Présidente' },
      'Présidente',
      'Maître Awa Ngoma',
    ],
    ['a title without a name prints nothing', { signataireTitre: 'Maître', signataireNom: '' }, 'Le Responsable', undefined],
  ])('signatory: %s', async (_cas, structure, debut, nom) => {
    const m = await feuille(fiche(structure));
    expect(m.par('apercu-a4-signature').textContent).toContain(debut);
    expect(m.conteneur.querySelector('.vontar-a4-signataire')?.textContent).toBe(nom);
  });

  it('shows the logo only when switched on', async () => {
    let m = await feuille(fiche({ logoDataUrl: PNG }));
    expect(m.conteneur.querySelector('.vontar-a4-logo')).toBeNull();
    await m.demonter();
    montage = undefined;
    m = await feuille(fiche({ logoDataUrl: PNG, afficherLogo: true }));
    expect(m.conteneur.querySelector<HTMLImageElement>('.vontar-a4-logo')?.src).toBe(PNG);
  });
});
