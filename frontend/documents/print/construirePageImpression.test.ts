// @vitest-environment jsdom
import { afterEach, describe, expect, it } from 'vitest';
import { STRUCTURE_DEFAUT, type Structure } from '../identity/Structure';
import type { DescriptionDocument } from '../model/DescriptionDocument';
import { construirePageImpression } from './construirePageImpression';

const PNG =
  'data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==';
const PIEGE = '<script>alert("x")</script> & "guillemets" <b>gras</b>';

function description(modifs: Partial<DescriptionDocument> = {}, structure: Partial<Structure> = {}): DescriptionDocument {
  return {
    typeDocument: 'liste',
    titre: 'État — Invités',
    dateDocument: '13/12/2026',
    structure: { ...STRUCTURE_DEFAUT, ...structure },
    entetes: ['Nom', 'Montant'],
    lignes: [
      ['Alice', '1 000 FCFA'],
      ['Bob', '2 000 FCFA'],
    ],
    alignements: ['left', 'right'],
    signable: true,
    orientation: 'portrait',
    ...modifs,
  };
}

/** The page as the printer writes it: into a frame of the test document. */
function ecrire(d: DescriptionDocument) {
  const cadre = document.createElement('iframe');
  document.body.appendChild(cadre);
  const page = cadre.contentDocument!;
  page.open();
  page.write(construirePageImpression(d));
  page.close();
  return { page, style: (el: Element) => cadre.contentWindow!.getComputedStyle(el) };
}

afterEach(() => document.body.replaceChildren());

describe('print page escaping', () => {
  it('prints markup from records, titles and the identity as text', () => {
    const { page } = ecrire(
      description(
        { titre: `Invités < 18 & plus "VIP" ${PIEGE}`, lignes: [[PIEGE, '1']], ligneTotaux: [PIEGE, ''], reference: PIEGE },
        { nomOrganisme: PIEGE, mentionsDroite: PIEGE, villeSignature: PIEGE, signataireNom: PIEGE },
      ),
    );
    expect(page.querySelectorAll('script, b')).toHaveLength(0);
    expect(page.title).toBe(`Invités < 18 & plus "VIP" ${PIEGE}`);
    expect(page.querySelector('h1')!.textContent).toBe(page.title);
    expect(page.querySelector('tbody td')!.textContent).toBe(PIEGE);
    expect(page.querySelector('.tot td')!.textContent).toBe(PIEGE);
    expect(page.querySelector('.org')!.textContent).toBe(PIEGE);
    expect(page.querySelector('.meta')!.textContent).toBe(`${PIEGE}\nRéf. : ${PIEGE}\nDate : 13/12/2026`);
    expect(page.querySelector('.signataire')!.textContent).toBe(PIEGE);
  });

  it('keeps a forged image address inside its attribute', () => {
    const forge = `${PNG}" onerror="alert(1)`;
    const { page } = ecrire(description({}, { afficherLogo: true, logoDataUrl: forge }));
    const logo = page.querySelector('img.logo')!;
    expect(logo.getAttribute('onerror')).toBeNull();
    expect(logo.getAttribute('src')).toBe(forge);
  });
});

describe('print page content', () => {
  it('lays out the header, the table cells and the closing line', () => {
    const { page } = ecrire(
      description({
        orientation: 'landscape',
        reference: 'INV-7',
        densiteTableau: 'compact',
        alignementsEntetes: [{ h: 'center', v: 'top', pad: 'confort' }],
        alignementsCellules: [[{}, { h: 'left', v: 'bottom' }]],
        largeursColonnes: ['30%', '70%'],
      }),
    );
    const cellules = [...page.querySelectorAll('th, td')] as HTMLElement[];
    const styles = cellules.map((c) => [c.style.textAlign, c.style.verticalAlign, c.style.padding, c.style.width]);
    expect(styles).toEqual([
      ['center', 'top', '14px 16px', '30%'],
      ['right', 'middle', '6px 9px', '70%'],
      ['left', 'middle', '6px 9px', ''],
      ['left', 'bottom', '6px 9px', ''],
      ['left', 'middle', '6px 9px', ''],
      ['right', 'middle', '6px 9px', ''],
    ]);
    expect(page.querySelector('.meta')!.textContent).toBe(`${STRUCTURE_DEFAUT.mentionsDroite}\nRéf. : INV-7\nDate : 13/12/2026`);
    expect(page.querySelector('.ftr')!.textContent).toBe('A4 Paysage');
    expect(page.querySelector('style')!.textContent).toContain('size: A4 landscape; margin: 10mm;');
  });

  it('shares the width equally when the widths do not match the columns', () => {
    const { page } = ecrire(description({ largeursColonnes: ['34%'] }));
    expect([...page.querySelectorAll('th')].map((c) => (c as HTMLElement).style.width)).toEqual(['', '']);
    expect(page.querySelector('style')!.textContent).toContain('size: A4 portrait; margin: 12mm;');
    expect(page.querySelector('.ftr')!.textContent).toBe('A4 Portrait');
  });

  it('lets only a cell holding a very long word break it anywhere', () => {
    const lien = `https://exemple.invalid/${'x'.repeat(60)}`;
    const { page } = ecrire(description({ lignes: [[lien, '12/06/2027 et Prestige Corniche']] }));
    expect([...page.querySelectorAll('tbody td')].map((c) => (c as HTMLElement).style.overflowWrap)).toEqual(['anywhere', '']);
  });

  it.each([2, 3])('tints every second body row and puts the totals row on grey after %i rows', (n) => {
    const lignes = Array.from({ length: n }, (_, i) => [`L${i + 1}`, '1']);
    const { page, style } = ecrire(description({ lignes, ligneTotaux: ['TOTAL (2)', '2 FCFA'] }));
    const fonds = [...page.querySelectorAll('tbody tr')].map((tr) => style(tr.firstElementChild!).backgroundColor);
    const teinte = 'rgb(248, 250, 252)';
    const blanc = 'rgba(0, 0, 0, 0)';
    expect(fonds).toEqual([...lignes.map((_, i) => (i % 2 === 1 ? teinte : blanc)), 'rgb(228, 231, 236)']);
    expect(page.querySelectorAll('.tot td strong')).toHaveLength(2);
  });
});

describe('signature block', () => {
  it('shows the imported images when switched on', () => {
    const { page } = ecrire(
      description(
        {},
        {
          apposerSignature: true,
          signatureDataUrl: PNG,
          apposerCachet: true,
          cachetDataUrl: PNG,
          afficherLogo: false,
          logoDataUrl: PNG,
        },
      ),
    );
    expect([...page.querySelectorAll('.sign img')].map((img) => img.getAttribute('alt'))).toEqual(['Signature', 'Cachet']);
    expect(page.querySelector('.importee')!.textContent).toBe('Signature importée');
    expect(page.querySelector('.manuscrit')).toBeNull();
    expect(page.querySelector('img.logo')).toBeNull();
  });

  it('leaves room for a hand signature otherwise, with the defaults for empty fields', () => {
    const { page } = ecrire(
      description(
        {},
        { villeSignature: ' ', signataireFonction: '', apposerSignature: true, signataireTitre: 'Me', signataireNom: '' },
      ),
    );
    const sign = page.querySelector('.sign')!;
    expect([...sign.children].map((e) => e.textContent)).toEqual([
      'Fait à ________, le 13/12/2026',
      'Le Responsable',
      'Signature et cachet',
      'Me',
    ]);
  });

  it('is left out of documents that are not signed', () => {
    expect(ecrire(description({ signable: false })).page.querySelector('.sign')).toBeNull();
  });
});
