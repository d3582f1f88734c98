import { expect, test, type Page } from '@playwright/test';
import { creerProprietaire } from './shellHelpers';

/** Owner with the samples loaded, on the dashboard. */
async function avecExemples(page: Page) {
  await creerProprietaire(page);
  await page.getByTestId('charger-exemples-accueil').click();
  await expect(page.getByTestId('kpi-total-fiches')).toHaveText('15');
}

/** The edit form of the sample ceremony whose budget is 2 800 000, reached with the keyboard. */
async function modifierCeremonieAuClavier(page: Page) {
  await page.getByTestId('acces-module1').focus();
  await page.keyboard.press('Enter');
  const ligne = page.getByTestId('liste-module1').locator('tbody tr', { hasText: 'QZV-2026-001' });
  await ligne.getByTestId('modifier-ligne-module1').focus();
  await page.keyboard.press('Enter');
  await expect(page.getByTestId('formulaire-module1')).toContainText('Modifier — Cérémonie mariage');
  await expect(page.getByTestId('champ-montant_attendu')).toHaveValue('2 800 000');
}

test.describe('amount fields on a desktop screen', () => {
  test.use({ viewport: { width: 1280, height: 800 } });

  test('a filled amount entered with Tab is replaced by what is typed, and the balance follows', async ({ page }) => {
    await avecExemples(page);
    await modifierCeremonieAuClavier(page);
    await page.getByTestId('champ-responsable_comite').focus();

    await page.keyboard.press('Tab');
    await expect(page.getByTestId('champ-montant_attendu')).toBeFocused();
    await page.keyboard.type('950000');
    await expect(page.getByTestId('champ-montant_attendu')).toHaveValue('950000');
    await page.keyboard.press('Tab');
    await expect(page.getByTestId('champ-montant_attendu')).toHaveValue('950 000');
    await page.keyboard.type('150000');
    await page.keyboard.press('Tab');
    await expect(page.getByTestId('champ-montant_verse')).toHaveValue('150 000');
    await expect(page.getByTestId('champ-reste_a_payer')).toHaveValue('800 000 FCFA');
  });

  test('a click into a filled amount leaves a caret, not a selection', async ({ page }) => {
    await avecExemples(page);
    await modifierCeremonieAuClavier(page);
    const budget = page.getByTestId('champ-montant_attendu');
    await budget.click();
    await expect(budget).toHaveValue('2800000');
    const selection = await budget.evaluate((champ: HTMLInputElement) => [champ.selectionStart, champ.selectionEnd]);
    expect(selection[0]).toBe(selection[1]);
  });
});

test.describe('labels and placeholders of the guest form at 1280 pixels', () => {
  test.use({ viewport: { width: 1280, height: 800 } });

  test('a cut label is whole on hover and in the accessible name; placeholders end on whole words', async ({ page }) => {
    await avecExemples(page);
    await page.getByTestId('acces-module2').click();
    await page.getByTestId('ajouter-module2').click();
    const formulaire = page.getByTestId('formulaire-module2');

    // The narrow "Nombre places" box cuts its label.
    const libelle = formulaire.locator('label[for="f-quantite"]');
    expect(await libelle.evaluate((element) => element.scrollWidth > element.clientWidth)).toBe(true);
    await expect(libelle).toHaveAttribute('title', /^Nombre places/);
    await expect(page.getByTestId('champ-quantite')).toHaveAccessibleName('Nombre places');

    // No placeholder runs past its input; a shortened one stops after a whole word.
    const debordements = await formulaire.evaluate((element) => {
      const contexte = document.createElement('canvas').getContext('2d')!;
      return Array.from(element.querySelectorAll<HTMLInputElement>('input.vontar-input'))
        .filter((champ) => champ.placeholder !== '')
        .filter((champ) => {
          const style = getComputedStyle(champ);
          contexte.font = `${style.fontWeight} ${style.fontSize} ${style.fontFamily}`;
          const place = champ.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
          return contexte.measureText(champ.placeholder).width > place;
        })
        .map((champ) => `${champ.id}: ${champ.placeholder}`);
    });
    expect(debordements).toEqual([]);
    await expect(page.getByTestId('champ-code_ceremonie')).toHaveAttribute('placeholder', /^Saisir code( étape|…)$/);
    await expect(page.getByTestId('champ-telephone')).toHaveAttribute('placeholder', /^(Ex\. )?\+242 06 612 34 56$/);
  });
});
