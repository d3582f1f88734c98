// @vitest-environment jsdom
import { afterEach, describe, expect, it } from 'vitest';
import { CATALOGUE } from '../../model/catalogue/catalogue';
import { cliquer, monter, type Montage } from '../../testing/monter';
import { EcranAide } from './EcranAide';

let montage: Montage | undefined;
afterEach(async () => {
  await montage?.demonter();
  montage = undefined;
});

const aide = async () =>
  (montage = await monter(
    <EcranAide modules={CATALOGUE} onOuvrirModule={() => undefined} onOuvrirFormation={() => undefined} />,
  ));

describe('the help texts', () => {
  it('gives the getting-started cards their own words, then what we add', async () => {
    const m = await aide();
    const cartes = [...m.par('aide-page-demarrage').querySelectorAll('article')];
    expect(cartes.map((carte) => carte.querySelector('h3')?.textContent)).toEqual([
      'Travail 100 % hors ligne et données locales',
      'Sauvegardes chiffrées et sécurité',
    ]);
    const texte = cartes[1]!.querySelector('p')!;
    expect(texte.textContent).toMatch(
      /^Dans Paramètres, exportez régulièrement une sauvegarde chiffrée AES-256-GCM protégée par votre phrase secrète\. Verrouillez votre session en un clic avec le bouton cadenas dans la barre supérieure\./,
    );
    expect(texte.querySelector('strong')?.textContent).toBe('Paramètres');
  });

  it("starts a module's fourth step with its own sentence, the alignment tool after it", async () => {
    const m = await aide();
    await cliquer(m.par('aide-sujet-module2'));
    const etape = m.par('aide-page-module2').querySelectorAll('li')[3]!;
    expect(etape.textContent).toMatch(
      /^Utilisez Fiche vierge pour imprimer un relevé papier à remplir sur le terrain puis reporter sans doublon, ou CSV pour exporter \/ importer vos tableaux\. \S.*Alignement/,
    );
    expect([...etape.querySelectorAll('strong')].slice(0, 2).map((s) => s.textContent)).toEqual(['Fiche vierge', 'CSV']);
  });
});
