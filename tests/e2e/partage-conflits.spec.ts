import { expect, test, type Page } from '@playwright/test';
import {
  activerPartage,
  ajouterInvite,
  fermerProprietaire,
  attendreSurProprietaire,
  creerCollaborateur,
  instantaneServi,
  ligne,
  NAVIGATEUR_EQUIPE,
  ouvrirModule,
  ouvrirProprietaire,
  PROPAGATION,
  rejoindreEquipe,
  remettreAZeroPartage,
  renommerInvite,
  type Collaborateur,
} from './partageHelpers';

test.use({ launchOptions: NAVIGATEUR_EQUIPE });
test.describe.configure({ mode: 'serial' });

const CARINE: Collaborateur = {
  nom: 'Carine Nzaba',
  identifiant: 'carine',
  motDePasse: 'depart-carine',
  pin: '112358',
  role: 'gestionnaire',
  nouveauMotDePasse: 'Carine perso 2027',
  nouveauPin: '853211',
};

let proprietaire: Page;
let carine: Page;

test.beforeAll(async ({ browser }) => {
  test.setTimeout(150_000);
  await remettreAZeroPartage();
  proprietaire = await ouvrirProprietaire(browser);
  await activerPartage(proprietaire);
  carine = await rejoindreEquipe(browser, await creerCollaborateur(proprietaire, CARINE), CARINE);
  await ouvrirModule(carine, 'module2');
  await ouvrirModule(proprietaire, 'module2');
});

test.afterAll(async () => {
  await carine?.context().close();
  await fermerProprietaire(proprietaire);
});

/**
 * Carine starts editing a sample guest, the owner renames it meanwhile, and Carine saves once the
 * server holds the owner's version: the conflict dialog opens on her phone.
 */
async function modifierDesDeuxCotes(nom: string, versionCarine: string, versionProprietaire: string) {
  await ligne(carine, 'module2', nom).getByTestId('modifier-ligne-module2').click();
  await carine.getByTestId('champ-nom_invite').fill(versionCarine);

  await proprietaire.getByTestId('nav-accueil').click();
  await ouvrirModule(proprietaire, 'module2');
  await renommerInvite(proprietaire, nom, versionProprietaire);
  await expect(proprietaire.getByTestId('message-info-module')).toContainText('Modifications enregistrées.');
  await expect
    .poll(async () => (await instantaneServi(carine)).tables?.['invites_tables']?.map((f) => f['nom_invite']), PROPAGATION)
    .toContain(versionProprietaire);

  await carine.getByRole('button', { name: 'Mettre à jour' }).click();
  await expect(carine.getByTestId('message-info-module')).toContainText(
    'Conflit de version détecté (HTTP 409) : choisissez la version à conserver.',
  );
  const dialogue = carine.getByTestId('modal-conflits-sync');
  await expect(carine.getByRole('dialog', { name: 'Résolution de conflit de synchronisation' })).toBeVisible();
  await expect(dialogue).toContainText('Conflit de synchronisation (1 restant)');
  await expect(dialogue).toContainText('Conflit Wi-Fi (HTTP 409)');
  await expect(dialogue.locator('th')).toHaveText(['Champ', 'Ma version locale (v2)', 'Version distante / Maître (v2)']);
  const nomInvite = dialogue.locator('tr', { hasText: 'Nom invité / Couple' }).locator('th, td');
  await expect(nomInvite).toHaveText(['Nom invité / Couple', versionCarine, versionProprietaire]);
  return dialogue;
}

/** The version the owner's record sheet shows for a guest. */
async function versionChezProprietaire(nom: string): Promise<string> {
  await attendreSurProprietaire(proprietaire, 'module2', nom);
  await ligne(proprietaire, 'module2', nom).getByRole('button', { name: 'Ouvrir' }).click();
  const texte = (await proprietaire.getByTestId('fiche-module2').textContent()) ?? '';
  await proprietaire.getByTestId('btn-retour-liste').click();
  return /Version (\d+)/.exec(texte)?.[1] ?? '';
}

test("keeping one's own version writes it over the owner's, one version higher", async () => {
  test.setTimeout(90_000);
  const dialogue = await modifierDesDeuxCotes('Couple Parrain M. & Mme Nkounkou', 'Nkounkou (Carine)', 'Nkounkou (Mireille)');
  await carine.getByTestId('conflit-garder-local').click();
  await expect(dialogue).toHaveCount(0);

  await expect(ligne(carine, 'module2', 'Nkounkou (Carine)')).toHaveCount(1, PROPAGATION);
  expect(await versionChezProprietaire('Nkounkou (Carine)')).toBe('3');
  await expect(ligne(proprietaire, 'module2', 'Nkounkou (Mireille)')).toHaveCount(0);
});

test("taking the owner's version sends nothing and shows the owner's record", async () => {
  test.setTimeout(90_000);
  const dialogue = await modifierDesDeuxCotes('Famille Moukoko (parents & aînés)', 'Moukoko (Carine)', 'Moukoko (Mireille)');
  await carine.getByTestId('conflit-prendre-distant').click();
  await expect(dialogue).toHaveCount(0);
  await expect(ligne(carine, 'module2', 'Moukoko (Mireille)')).toHaveCount(1, PROPAGATION);
  await expect(ligne(carine, 'module2', 'Moukoko (Carine)')).toHaveCount(0);

  // A later change of Carine's reaches the owner after anything she might have sent before it.
  await ajouterInvite(carine, 'Témoin de synchronisation');
  await attendreSurProprietaire(proprietaire, 'module2', 'Témoin de synchronisation');
  expect(await versionChezProprietaire('Moukoko (Mireille)')).toBe('2');
});
