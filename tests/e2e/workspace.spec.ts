import { expect, test, type Page } from '@playwright/test';
import { ajouterCompte, capture, creerProprietaire, deverrouiller } from './shellHelpers';

/** Owner with the samples loaded, on the dashboard. */
async function avecExemples(page: Page) {
  await creerProprietaire(page);
  await page.getByTestId('charger-exemples-accueil').click();
  await expect(page.getByTestId('kpi-total-fiches')).toHaveText('15');
}

function lignes(page: Page, moduleId: string) {
  return page.getByTestId(`liste-${moduleId}`).locator('tbody tr');
}

/** The first column of each row (the sample badge, when there is one, comes before the code). */
async function premiereColonne(page: Page, moduleId: string, codes: readonly string[]) {
  await expect(lignes(page, moduleId).locator('td:nth-child(2)')).toHaveText(
    codes.map((code) => new RegExp(`^(EXEMPLE)?${code}$`)),
  );
}

function indicateur(page: Page, moduleId: string, libelle: string) {
  return page.getByTestId(`indicateurs-${moduleId}`).locator('.vontar-indicateur', { hasText: libelle }).locator('strong');
}

async function basculerTheme(page: Page, telephone: boolean) {
  if (telephone) {
    await page.getByTestId('btn-nav-plus').click();
    await page.getByTestId('plus-theme').click();
  } else {
    await page.getByTestId('bouton-theme').click();
  }
}

test.describe('on a desktop screen', () => {
  test.use({ viewport: { width: 1280, height: 800 } });

  test('the ceremony list shows the samples, searches, filters and sorts', async ({ page }) => {
    await avecExemples(page);
    await page.getByTestId('acces-module1').click();

    await expect(lignes(page, 'module1')).toHaveCount(3);
    await expect(page.getByTestId('compte-liste-module1')).toHaveText('3 éléments (exemples)');
    await expect(indicateur(page, 'module1', 'Total encaissé')).toHaveText('6 700 000 FCFA');
    await expect(lignes(page, 'module1').first().locator('.vontar-badge', { hasText: 'EXEMPLE' })).toBeVisible();
    await capture(page, 'espace-ceremonies-bureau');

    // Accents and case do not matter to the search; the indicators follow the visible list.
    const recherche = page.getByTestId('recherche-module1');
    await recherche.fill('CELEBRATION');
    await expect(lignes(page, 'module1')).toHaveCount(1);
    await expect(lignes(page, 'module1')).toContainText('QZV-2026-002');
    await expect(indicateur(page, 'module1', 'Total encaissé')).toHaveText('650 000 FCFA');
    await expect(page.getByTestId('compte-liste-module1')).toHaveText('1 élément (exemples)');
    await recherche.fill('zzz introuvable');
    await expect(page.getByTestId('aucun-resultat-module1')).toContainText(
      'Aucun résultat ne correspond à votre recherche ou à vos filtres.',
    );
    await page.getByTestId('effacer-filtres-module1').click();
    await expect(recherche).toHaveValue('');
    await expect(lignes(page, 'module1')).toHaveCount(3);

    const filtre = page.getByTestId('filtre-module1');
    for (const [statut, attendus] of [
      ['Prioritaire', ['QZV-2026-003']],
      ['En préparation', ['QZV-2026-002']],
      ['Réalisé', []],
    ] as const) {
      await filtre.selectOption(statut);
      if (attendus.length === 0) await expect(page.getByTestId('aucun-resultat-module1')).toBeVisible();
      else await premiereColonne(page, 'module1', attendus);
    }
    await filtre.selectOption('TOUS');

    // Header clicks: a new column starts ascending, the same column flips.
    const entete = page.getByTestId('liste-module1').locator('th', { hasText: 'Budget prévu' });
    await entete.click();
    await expect(entete).toHaveText('Budget prévu [A-Z]');
    await premiereColonne(page, 'module1', ['QZV-2026-002', 'QZV-2026-001', 'QZV-2026-003']);
    await entete.click();
    await expect(entete).toHaveText('Budget prévu [Z-A]');
    await premiereColonne(page, 'module1', ['QZV-2026-003', 'QZV-2026-001', 'QZV-2026-002']);

    // Opening a record shows it in full.
    await lignes(page, 'module1').first().getByRole('button', { name: 'Ouvrir' }).click();
    const fiche = page.getByTestId('fiche-module1');
    await expect(fiche).toContainText('Fiche Cérémonie mariage — QZV-2026-003');
    await expect(fiche).toContainText('Version 1');
    await expect(fiche).toContainText('7 500 000 FCFA');
    await capture(page, 'fiche-ceremonie-bureau');
    await basculerTheme(page, false);
    await capture(page, 'fiche-ceremonie-bureau-sombre');
    await page.getByTestId('btn-retour-liste').click();
    await expect(lignes(page, 'module1')).toHaveCount(3);
    await capture(page, 'espace-ceremonies-bureau-sombre');
    await page.getByTestId('ajouter-module1').click();
    await capture(page, 'formulaire-ceremonie-bureau-sombre');
    await page.getByTestId('bouton-annuler-formulaire').click();

    // Each module keeps its search, filter and sort for the life of the page.
    await page.getByTestId('recherche-module1').fill('dot');
    await page.getByTestId('filtre-module1').selectOption('Confirmé');
    await page.getByTestId('nav-module2').click();
    await expect(page.getByTestId('recherche-module2')).toHaveValue('');
    await page.getByTestId('nav-module1').click();
    await expect(page.getByTestId('recherche-module1')).toHaveValue('dot');
    await expect(page.getByTestId('filtre-module1')).toHaveValue('Confirmé');
    await expect(page.getByTestId('liste-module1').locator('th', { hasText: 'Budget prévu' })).toHaveText('Budget prévu [Z-A]');
    await premiereColonne(page, 'module1', ['QZV-2026-001']);
  });

  test('a guest is created through the form, edited, then deleted after confirmation', async ({ page }) => {
    await avecExemples(page);
    await expect(page.getByTestId('compte-module2')).toHaveText('3');
    await page.getByTestId('acces-module2').click();
    await expect(lignes(page, 'module2')).toHaveCount(3);

    await page.getByTestId('ajouter-module2').click();
    const formulaire = page.getByTestId('formulaire-module2');
    await expect(formulaire).toContainText('Enregistrer — Invité mariage');
    await expect(page.getByTestId('champ-reference_invite')).toHaveValue(/^INV-\d{4}-\d{4}$/);
    await expect(page.getByTestId('champ-telephone')).toHaveAttribute('type', 'tel');
    // The ceremony codes are offered to the reference field.
    await expect(page.locator('#dl-module2-code_ceremonie option')).toHaveCount(3);

    // Nothing typed yet: saving names the first required field left empty.
    await page.getByTestId('bouton-enregistrer').click();
    await expect(page.getByTestId('erreur-code_ceremonie')).toHaveText('Le champ « Code étape » est obligatoire.');
    await expect(page.getByTestId('erreur-nom_invite')).toHaveText('Le champ « Nom invité / Couple » est obligatoire.');
    await capture(page, 'formulaire-invite-erreurs-bureau');

    await page.getByTestId('champ-code_ceremonie').fill('QZV-2026-003');
    await page.getByTestId('champ-nom_invite').fill('Famille Bemba');
    await page.getByTestId('champ-telephone').fill('+242 06 555 12 34');
    await page.getByTestId('champ-cote_famille').selectOption('Amis & Collègues');
    await page.getByTestId('champ-plan_table').fill('Table 11');
    await page.getByTestId('champ-quantite').fill('12,5');
    await page.getByTestId('champ-prix_unitaire').fill('15000');
    await page.getByTestId('champ-statut').selectOption('En attente');
    // An "entier" drops the comma; the computed total follows at once.
    await expect(page.getByTestId('champ-quantite')).toHaveValue('125');
    await page.getByTestId('champ-quantite').fill('4');
    await expect(page.getByTestId('champ-montant_total')).toHaveValue('60 000 FCFA');
    await page.getByTestId('champ-date_rsvp').fill('31022027');
    await expect(page.getByTestId('champ-date_rsvp')).toHaveValue('31/02/2027');
    await expect(page.getByTestId('erreur-date-date_rsvp')).not.toBeEmpty();
    await page.getByTestId('champ-date_rsvp').fill('05/01/2027');
    await expect(page.getByTestId('erreur-date-date_rsvp')).toHaveCount(0);
    // The calendar opens on the typed month, moves by decades and writes the chosen day.
    await page.getByTestId('calendrier-date_rsvp').click();
    const calendrier = page.getByTestId('calendrier-popover-date_rsvp');
    await expect(page.getByTestId('cal-mois-date_rsvp')).toHaveValue('0');
    await expect(page.getByTestId('cal-annee-date_rsvp')).toHaveValue('2027');
    await expect(calendrier.locator('.vontar-cal-jour.actif')).toHaveText('5');
    await capture(page, 'calendrier-bureau');
    await page.getByTestId('cal-decennie-moins-date_rsvp').click();
    await expect(page.getByTestId('cal-annee-date_rsvp')).toHaveValue('2017');
    await page.getByTestId('cal-decennie-plus-date_rsvp').click();
    await page.getByTestId('cal-mois-date_rsvp').selectOption('Février');
    // February 2027 starts on a Monday and has 28 days.
    await expect(calendrier.locator('.vontar-cal-jour')).toHaveCount(28);
    await calendrier.getByRole('button', { name: '14', exact: true }).click();
    await expect(calendrier).toHaveCount(0);
    await expect(page.getByTestId('champ-date_rsvp')).toHaveValue('14/02/2027');
    // Back with the calendar open closes the calendar only.
    await page.getByTestId('calendrier-date_rsvp').click();
    await expect(calendrier).toBeVisible();
    await page.evaluate(() => window.dispatchEvent(new Event('vontar-back')));
    await expect(calendrier).toHaveCount(0);
    await expect(page.getByTestId('formulaire-module2')).toBeVisible();
    await capture(page, 'formulaire-invite-bureau');
    await page.getByTestId('bouton-enregistrer').click();

    await expect(page.getByTestId('message-info-module')).toContainText('Enregistrement créé avec succès.');
    await expect(lignes(page, 'module2')).toHaveCount(4);
    await expect(page.getByTestId('compte-liste-module2')).toHaveText('4 éléments');
    // Once a real record exists, the indicators leave the samples out.
    await expect(indicateur(page, 'module2', 'Total invités')).toHaveText('1');
    const ligne = lignes(page, 'module2').filter({ hasText: 'Famille Bemba' });
    await expect(ligne.locator('.vontar-badge', { hasText: 'EXEMPLE' })).toHaveCount(0);

    // The draft went with the creation: a new form starts from the defaults.
    await page.getByTestId('ajouter-module2').click();
    await expect(page.getByTestId('champ-nom_invite')).toHaveValue('');
    await page.getByTestId('bouton-annuler-formulaire').click();

    await ligne.getByTestId('modifier-ligne-module2').click();
    await expect(page.getByTestId('formulaire-module2')).toContainText('Modifier — Invité mariage');
    await expect(page.getByTestId('champ-nom_invite')).toHaveValue('Famille Bemba');
    await page.getByTestId('champ-nom_invite').fill('Famille Bemba-Ngoma');
    await page.getByRole('button', { name: 'Mettre à jour' }).click();
    await expect(page.getByTestId('message-info-module')).toContainText('Modifications enregistrées.');
    await expect(lignes(page, 'module2')).toHaveCount(4);
    const modifiee = lignes(page, 'module2').filter({ hasText: 'Famille Bemba-Ngoma' });
    await modifiee.getByRole('button', { name: 'Ouvrir' }).click();
    await expect(page.getByTestId('fiche-module2')).toContainText('Version 2');

    await page.getByTestId('nav-accueil').click();
    await expect(page.getByTestId('compte-module2')).toHaveText('4');
    await page.getByTestId('acces-module2').click();

    // Bulk deletion of the new record through the selection bar, cancelled once then confirmed.
    await lignes(page, 'module2').filter({ hasText: 'Famille Bemba-Ngoma' }).getByRole('checkbox').check();
    await page.getByTestId('supprimer-selection-module2').click();
    const modale = page.getByRole('dialog', { name: 'Confirmer la suppression' });
    await expect(modale).toContainText(
      "Voulez-vous supprimer définitivement 1 élément(s) sélectionné(s) ? Cette opération est enregistrée dans le journal d'audit SHA-256.",
    );
    await capture(page, 'suppression-bureau');
    await modale.getByRole('button', { name: 'Annuler' }).click();
    await expect(lignes(page, 'module2')).toHaveCount(4);
    await page.getByTestId('supprimer-selection-module2').click();
    await page.getByTestId('confirmer-suppression').click();
    await expect(page.getByTestId('message-info-module')).toContainText('1 élément(s) supprimé(s) définitivement.');
    await expect(lignes(page, 'module2')).toHaveCount(3);
    await expect(page.getByTestId('supprimer-selection-module2')).toHaveCount(0);

    // Deleting from the detail view returns to the list.
    await lignes(page, 'module2').first().getByRole('button', { name: 'Ouvrir' }).click();
    await page.getByTestId('supprimer-fiche-module2').click();
    await expect(page.getByRole('dialog', { name: 'Confirmer la suppression' })).toContainText('cette fiche (Invité mariage)');
    await page.getByTestId('confirmer-suppression').click();
    await expect(lignes(page, 'module2')).toHaveCount(2);

    await page.getByTestId('nav-journal').click();
    await expect(page.getByTestId('ecran-journal')).toContainText('SUPPRESSION_GROUPEE');
  });

  test('leaving a form with unsaved changes asks first, and the draft survives abandoning', async ({ page }) => {
    await creerProprietaire(page);
    await page.getByTestId('nav-module1').click();
    await expect(page.getByTestId('liste-vide-module1')).toContainText(
      'Aucun élément enregistré dans Cérémonies et rétroplanning.',
    );
    await page.getByTestId('creer-premier-module1').click();
    await expect(page.getByTestId('champ-type_ceremonie')).toHaveValue('Mariage coutumier / Dot');
    await expect(page.getByTestId('champ-reste_a_payer')).toHaveValue('0 FCFA');
    await page.getByTestId('champ-intitule_etape').fill('Veillée des familles');

    // Back key: the workspace's own dialog, then each back closes one thing.
    await page.evaluate(() => window.dispatchEvent(new Event('vontar-back')));
    const protection = page.getByTestId('modal-protection-saisie');
    await expect(protection).toContainText('Vous avez commencé à renseigner ce formulaire.');
    await expect(page.getByTestId('champ-intitule_etape')).toHaveValue('Veillée des familles');
    await capture(page, 'protection-saisie-bureau');
    await page.evaluate(() => window.dispatchEvent(new Event('vontar-back')));
    await expect(protection).toHaveCount(0);
    await expect(page.getByTestId('formulaire-module1')).toBeVisible();

    // "Enregistrer" in the dialog saves, and a failed check keeps the form open with its errors.
    await page.getByTestId('bouton-annuler-formulaire').click();
    await page.getByTestId('btn-enregistrer-quitter').click();
    await expect(protection).toHaveCount(0);
    await expect(page.getByTestId('erreur-montant_attendu')).toHaveText('Le champ « Budget prévu » est obligatoire.');

    await page.getByTestId('bouton-annuler-formulaire').click();
    await page.getByTestId('btn-abandonner-saisie').click();
    await expect(page.getByTestId('liste-vide-module1')).toBeVisible();

    await page.getByTestId('ajouter-module1').click();
    await expect(page.getByTestId('champ-intitule_etape')).toHaveValue('Veillée des familles');
    // The shell's guard holds a module change while the form is dirty.
    await page.getByTestId('champ-lieu_salle').fill('Salle paroissiale');
    await page.getByTestId('nav-module2').click();
    await expect(page.getByTestId('formulaire-module1')).toBeVisible();
  });
});

test.describe('on a desktop screen, quick creation', () => {
  test.use({ viewport: { width: 1280, height: 800 } });

  test("a guest's ceremony is created on the spot and its code lands in the form", async ({ page }) => {
    await creerProprietaire(page);
    await page.getByTestId('nav-module2').click();
    await page.getByTestId('creer-premier-module2').click();
    await expect(page.locator('#dl-module2-code_ceremonie')).toHaveCount(0);
    await page.getByTestId('champ-nom_invite').fill('Famille Okemba');

    await page.getByTestId('creation-rapide-code_ceremonie').click();
    const dialogue = page.getByRole('dialog', { name: 'Création rapide : Cérémonie mariage' });
    await expect(dialogue).toContainText('Création rapide — Cérémonie mariage');
    await expect(page.getByTestId('champ-qa-code_ceremonie')).toHaveValue(/^CER-\d{4}-\d{4}$/);
    await page.getByTestId('bouton-creer-selectionner').click();
    await expect(page.getByTestId('erreur-creation-rapide')).toHaveText('Le champ « Intitulé cérémonie » est obligatoire.');

    await page.getByTestId('champ-qa-intitule_etape').fill('Dot chez les parents de la mariée');
    await page.getByTestId('champ-qa-lieu_salle').fill('Bacongo');
    await page.getByTestId('champ-qa-responsable_comite').fill('Oncle Albert');
    // Required amounts beyond the first six fields are offered too, so the creation can succeed.
    await page.getByTestId('champ-qa-montant_attendu').fill('500000');
    await page.getByTestId('champ-qa-montant_verse').fill('0');
    await capture(page, 'creation-rapide-bureau');
    const code = await page.getByTestId('champ-qa-code_ceremonie').inputValue();
    await page.getByTestId('bouton-creer-selectionner').click();

    await expect(dialogue).toHaveCount(0);
    await expect(page.getByTestId('champ-code_ceremonie')).toHaveValue(code);
    await expect(page.getByTestId('champ-nom_invite')).toHaveValue('Famille Okemba');
    await expect(page.getByTestId('message-info-module')).toContainText(`Cérémonie mariage « ${code} » créé et sélectionné.`);
    await expect(page.locator('#dl-module2-code_ceremonie option')).toHaveCount(1);

    // The form is now dirty: leaving asks first; the ceremony exists on its own.
    await page.getByTestId('bouton-annuler-formulaire').click();
    await page.getByTestId('btn-abandonner-saisie').click();
    await page.getByTestId('nav-module1').click();
    await expect(lignes(page, 'module1')).toHaveCount(1);
    await expect(lignes(page, 'module1')).toContainText(code);
  });
});

test.describe('on a desktop screen, in training mode', () => {
  test.use({ viewport: { width: 1280, height: 800 } });

  test('the training button of a new form switches the workspace to training records only', async ({ page }) => {
    await avecExemples(page);
    await page.getByTestId('acces-module2').click();
    await expect(lignes(page, 'module2')).toHaveCount(3);
    await page.getByTestId('ajouter-module2').click();
    await page.getByTestId('btn-entrainer-formulaire').click();

    await expect(page.getByTestId('banniere-formation')).toBeVisible();
    await expect(page.getByTestId('liste-vide-module2')).toBeVisible();
    await page.getByTestId('creer-premier-module2').click();
    // No training button inside training mode.
    await expect(page.getByTestId('btn-entrainer-formulaire')).toHaveCount(0);
    await page.getByTestId('champ-code_ceremonie').fill('QZV-2026-001');
    await page.getByTestId('champ-nom_invite').fill('Invité d’exercice');
    await page.getByTestId('champ-telephone').fill('+242 06 000 00 00');
    await page.getByTestId('champ-cote_famille').selectOption('Famille Mariée');
    await page.getByTestId('champ-plan_table').fill('Table 01');
    await page.getByTestId('champ-quantite').fill('1');
    await page.getByTestId('champ-prix_unitaire').fill('10000');
    await page.getByTestId('champ-statut').selectOption('Confirmé');
    await page.getByTestId('bouton-enregistrer').click();
    await expect(lignes(page, 'module2')).toHaveCount(1);
    await expect(page.getByTestId('compte-liste-module2')).toHaveText('1 élément');
    await capture(page, 'espace-invites-formation');

    await page.getByTestId('btn-quitter-formation').click();
    await expect(page.getByTestId('banniere-formation')).toHaveCount(0);
    await expect(lignes(page, 'module2')).toHaveCount(3);
    await expect(page.getByTestId('liste-module2')).not.toContainText('Invité d’exercice');
  });
});

test.describe('on a desktop screen, for other roles', () => {
  test.use({ viewport: { width: 1280, height: 800 } });

  for (const role of [
    {
      identifiant: 'lecteur',
      role: 'lecteur',
      nomComplet: 'Paul Loemba',
      ecrit: false,
      supprime: false,
      compte: '3 éléments (exemples) · Lecture seule',
    },
    {
      identifiant: 'operateur',
      role: 'operateur',
      nomComplet: 'Rose Mabiala',
      ecrit: true,
      supprime: false,
      compte: '3 éléments (exemples)',
    },
    // An account stored without a role reads only; it must never fall back to the owner's rights.
    {
      identifiant: 'sansrole',
      role: undefined,
      nomComplet: 'Hugues Okemba',
      ecrit: false,
      supprime: false,
      compte: '3 éléments (exemples) · Lecture seule',
    },
  ]) {
    test(`the ${role.identifiant} account sees only the controls its role allows`, async ({ page }) => {
      await avecExemples(page);
      await ajouterCompte(page, { identifiant: role.identifiant, nomComplet: role.nomComplet, role: role.role, pin: '135790' });
      await page.reload();
      await page.getByTestId('bouton-verrouiller').click();
      await page.getByTestId('login-identifiant').selectOption(role.identifiant);
      await deverrouiller(page, '135790');
      await expect(page.getByTestId('accueil')).toContainText(role.nomComplet, { timeout: 15_000 });

      await page.getByTestId('nav-module2').click();
      await expect(lignes(page, 'module2')).toHaveCount(3);
      await expect(page.getByTestId('compte-liste-module2')).toHaveText(role.compte);
      await expect(page.getByTestId('ajouter-module2')).toHaveCount(role.ecrit ? 1 : 0);
      await expect(page.getByTestId('modifier-ligne-module2')).toHaveCount(role.ecrit ? 3 : 0);

      await lignes(page, 'module2').first().getByRole('checkbox').check();
      await expect(page.getByTestId('barre-selection-module2')).toBeVisible();
      await expect(page.getByTestId('supprimer-selection-module2')).toHaveCount(role.supprime ? 1 : 0);

      await lignes(page, 'module2').first().getByRole('button', { name: 'Ouvrir' }).click();
      await expect(page.getByTestId('fiche-module2')).toBeVisible();
      await expect(page.getByTestId('supprimer-fiche-module2')).toHaveCount(role.supprime ? 1 : 0);
      await expect(page.getByTestId('modifier-fiche-module2')).toHaveCount(role.ecrit ? 1 : 0);
      await capture(page, `fiche-invite-${role.identifiant}`);
    });
  }
});

test.describe('on a phone screen', () => {
  test.use({ viewport: { width: 390, height: 844 } });

  test('the compact list sums its money column and opens the row action sheet', async ({ page }) => {
    await avecExemples(page);
    await page.getByTestId('bas-module1').click();
    const liste = page.getByTestId('liste-module1');
    await expect(liste).toHaveAttribute('data-mobile-table', '1');
    await expect(lignes(page, 'module1')).toHaveCount(3);
    // Selection, code, title, the money column, the menu.
    await expect(liste.locator('thead th')).toHaveCount(5);
    await expect(liste.locator('thead th').nth(3)).toContainText('Budget');
    await expect(page.getByTestId('ligne-totaux-module1')).toContainText('Total (3)');
    await expect(page.getByTestId('ligne-totaux-module1')).toContainText('11 250 000 FCFA');
    await expect(lignes(page, 'module1').first().locator('.vontar-badge', { hasText: 'EX' })).toBeVisible();
    const largeur = await page.evaluate(() => document.documentElement.scrollWidth);
    expect(largeur).toBeLessThanOrEqual(390);
    await capture(page, 'espace-ceremonies-telephone');

    await page.getByTestId('filtre-module1').selectOption('Confirmé');
    await expect(page.getByTestId('ligne-totaux-module1')).toContainText('Total (1)');
    await expect(page.getByTestId('ligne-totaux-module1')).toContainText('2 800 000 FCFA');
    await page.getByTestId('filtre-module1').selectOption('TOUS');

    await page.getByTestId('btn-actions-ligne-module1').first().click();
    const menu = page.getByTestId('menu-actions-ligne-module1');
    await expect(menu).toBeVisible();
    await expect(menu.getByRole('button')).toHaveText([
      'Retour',
      'Fermer',
      'Ouvrir la fiche détaillée',
      "Modifier l'enregistrement",
      'Consulter / PDF A4 interne',
      'Imprimer A4',
      'Supprimer',
    ]);
    await capture(page, 'actions-ligne-telephone');
    // Back closes the sheet only.
    await page.evaluate(() => window.dispatchEvent(new Event('vontar-back')));
    await expect(menu).toHaveCount(0);
    await expect(lignes(page, 'module1')).toHaveCount(3);

    await page.getByTestId('btn-actions-ligne-module1').first().click();
    await page.getByTestId('action-ouvrir-module1').click();
    await expect(page.getByTestId('fiche-module1')).toBeVisible();
    await expect(page.getByTestId('barre-contextuelle-module')).toContainText('Fiche · Cérémonie mariage');
    await capture(page, 'fiche-ceremonie-telephone');
    await page.getByTestId('btn-retour-vue-module').click();

    // A tap on a cell opens the record too; from there the form.
    await lignes(page, 'module1').nth(1).locator('td').nth(2).click();
    await expect(page.getByTestId('fiche-module1')).toBeVisible();
    await page.getByTestId('modifier-fiche-module1').click();
    await expect(page.getByTestId('barre-contextuelle-module')).toContainText('Modifier · Cérémonie mariage');
    await capture(page, 'formulaire-ceremonie-telephone');
    await page.getByTestId('btn-fermer-vue-module').click();
    await expect(lignes(page, 'module1')).toHaveCount(3);
    await basculerTheme(page, true);
    await capture(page, 'espace-ceremonies-telephone-sombre');
    await page.getByTestId('btn-actions-ligne-module1').first().click();
    await capture(page, 'actions-ligne-telephone-sombre');
    await page.getByTestId('btn-fermer-actions-ligne').click();

    await page.getByTestId('btn-actions-ligne-module1').first().click();
    await page.getByTestId('action-supprimer-module1').click();
    await page.getByTestId('confirmer-suppression').click();
    await expect(lignes(page, 'module1')).toHaveCount(2);
    await expect(page.getByTestId('ligne-totaux-module1')).toContainText('Total (2)');

    // The guest form pairs its phone-friendly fields two by two.
    await page.getByTestId('bas-module2').click();
    await page.getByTestId('ajouter-module2').click();
    await expect(page.locator('[data-champ="telephone"]')).toHaveAttribute('data-mob-col', 'half');
    await expect(page.locator('[data-champ="cote_famille"]')).toHaveAttribute('data-mob-col', 'half');
    const [telephoneBoite, coteBoite] = await Promise.all([
      page.locator('[data-champ="telephone"]').boundingBox(),
      page.locator('[data-champ="cote_famille"]').boundingBox(),
    ]);
    expect(coteBoite!.y).toBe(telephoneBoite!.y);
    await capture(page, 'formulaire-invite-telephone-sombre');
  });
});
