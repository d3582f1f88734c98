/**
 * The table plan and the dashboard charts, end to end: the samples' tables and seats, a guest
 * moved by keyboard (one journalled save on the owner device, a mutation from a collaborator's
 * phone), a reader's plan without moves, the A4 plan as a PDF, and axe on both screens.
 */
import AxeBuilder from '@axe-core/playwright';
import { execFileSync } from 'node:child_process';
import { expect, test, type Page } from '@playwright/test';
import { DOCUMENTS } from './hoteNavigateur';
import {
  activerPartage,
  creerCollaborateur,
  fermerProprietaire,
  lireBase,
  NAVIGATEUR_EQUIPE,
  ouvrirProprietaire,
  PROPAGATION,
  rejoindreEquipe,
  remettreAZeroPartage,
  type Collaborateur,
  type InvitationCreee,
} from './partageHelpers';
import { ajouterFiches } from './shellHelpers';

test.use({ launchOptions: NAVIGATEUR_EQUIPE });
test.describe.configure({ mode: 'serial' });

// Screenshots are looked at by people, never committed.
const CAPTURES = process.env.VONTAR_CAPTURES ?? '/tmp/plan-captures';

const CLEMENT: Collaborateur = {
  nom: 'Clément Mabiala',
  identifiant: 'clement',
  motDePasse: 'depart-clement',
  pin: '135792',
  role: 'gestionnaire',
  nouveauMotDePasse: 'Clement perso 2027',
  nouveauPin: '864209',
};

const LEA: Collaborateur = {
  nom: 'Léa Samba',
  identifiant: 'lea',
  motDePasse: 'depart-lea',
  pin: '112358',
  role: 'lecteur',
  nouveauMotDePasse: 'Lea perso 2027',
  nouveauPin: '853211',
};

let proprietaire: Page;

interface Invite {
  id: string;
  nom_invite?: string;
  plan_table?: string;
  version_enregistrement?: number;
}

interface Entree {
  action: string;
  cible: string;
}

test.beforeAll(async ({ browser }) => {
  test.setTimeout(60_000);
  await remettreAZeroPartage();
  proprietaire = await ouvrirProprietaire(browser);
  // One ordinary guest beside the samples, so that a move leaves its first table not empty.
  await ajouterFiches(proprietaire, 'invites_tables', [
    {
      reference_invite: 'INV-E2E-001',
      code_ceremonie: 'QZV-2026-003',
      nom_invite: 'Famille Okemba',
      telephone: '+242 06 555 12 34',
      cote_famille: 'Famille Mariée',
      plan_table: 'Table 08 — Amis',
      date_rsvp: '01/12/2026',
      quantite: 3,
      prix_unitaire: 15000,
      montant_total: 45000,
      statut: 'Confirmé',
    },
  ]);
});

test.afterAll(async () => {
  await fermerProprietaire(proprietaire);
});

function carte(page: Page, nom: string) {
  return page.getByTestId('ecran-plan-tables').getByRole('region', { name: nom, exact: true });
}

async function ouvrirPlan(page: Page) {
  await page.getByTestId('nav-accueil').click();
  await page.getByTestId('btn-plan-tables').click();
  await expect(page.getByTestId('ecran-plan-tables')).toBeVisible();
}

/** Moves a guest with the keyboard only: its "Changer de table" button, the table list, "Déplacer". */
async function deplacerAuClavier(page: Page, nomInvite: string, table: string) {
  const bouton = page.getByRole('button', { name: `Changer de table : ${nomInvite}` });
  await bouton.focus();
  await page.keyboard.press('Enter');
  const modale = page.getByTestId('modal-changer-table');
  await expect(modale).toBeVisible();
  await expect(page.getByTestId('choix-table')).toBeFocused();
  // The list opens on the first other table; the arrows walk it until the wanted one shows.
  for (let i = 0; i < 10 && (await page.getByTestId('choix-table').inputValue()) !== table; i += 1)
    await page.keyboard.press('ArrowDown');
  await expect(page.getByTestId('choix-table')).toHaveValue(table);
  await page.keyboard.press('Tab');
  await page.keyboard.press('Tab');
  await expect(page.getByTestId('confirmer-changer-table')).toBeFocused();
  await page.keyboard.press('Enter');
  await expect(modale).toBeHidden();
}

/** The header's theme button on a desktop, the menu drawer's entry on a phone. */
async function basculerTheme(page: Page) {
  const bouton = page.getByTestId('bouton-theme');
  if (await bouton.isVisible()) return bouton.click();
  await page.getByTestId('bouton-menu-mobile').click();
  await page.getByTestId('drawer-theme').click();
}

/**
 * A second collaborator's invitation: the team screen still shows the first one's message and
 * code until the new one is created, so this waits for the code to change.
 */
async function invitationSuivante(c: Collaborateur, precedente: InvitationCreee): Promise<InvitationCreee> {
  await creerCollaborateur(proprietaire, c);
  const code = proprietaire.getByTestId('code-invitation-genere');
  await expect(code).not.toContainText(precedente.code, PROPAGATION);
  return {
    code: /\d{6}/.exec((await code.textContent()) ?? '')?.[0] ?? '',
    lien: /https?:\/\/\S+/.exec((await proprietaire.getByTestId('lien-invitation-genere').textContent()) ?? '')?.[0] ?? '',
  };
}

async function axeSansViolation(page: Page) {
  const resultat = await new AxeBuilder({ page }).analyze();
  expect(resultat.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`)).toEqual([]);
}

test('with the samples, the plan shows each table with its seats, reached from the dashboard and the guests tools', async () => {
  await expect(proprietaire.getByTestId('graphique-budget')).toBeVisible();
  await ouvrirPlan(proprietaire);
  await expect(carte(proprietaire, "Table d'Honneur 01").getByTestId(/-places$/)).toHaveText('2 / 10 places');
  await expect(carte(proprietaire, 'Table 02 — Prestige').getByTestId(/-places$/)).toHaveText('6 / 10 places');
  await expect(carte(proprietaire, 'Table 08 — Amis').getByTestId(/-places$/)).toHaveText('11 / 10 places (+1)');
  await expect(carte(proprietaire, 'Table 08 — Amis')).toContainText('Dépassement : 1 place de trop');
  await expect(proprietaire.getByTestId('plan-resume')).toHaveText('3 tables · 19 places occupées · 1 en dépassement');

  await proprietaire.getByTestId('nav-module2').click();
  await proprietaire.getByTestId('plan-tables-module2').click();
  await expect(proprietaire.getByTestId('ecran-plan-tables')).toBeVisible();
  await proprietaire.getByTestId('plan-filtre-cote').selectOption('Famille Mariée');
  await expect(proprietaire.getByTestId('ecran-plan-tables').getByRole('region')).toHaveCount(1);
  await expect(carte(proprietaire, 'Table 08 — Amis').getByTestId(/-places$/)).toHaveText('11 / 10 places (+1)');
  await proprietaire.getByTestId('plan-filtre-cote').selectOption('');
});

test('moving a guest by keyboard updates both tables and writes one journal entry', async () => {
  await ouvrirPlan(proprietaire);
  const avant = await lireBase<Entree>(proprietaire, 'journal');
  await deplacerAuClavier(proprietaire, 'Délégation Collègues Direction Financière', 'Table 02 — Prestige');
  await expect(proprietaire.getByTestId('message-plan').locator('p')).toHaveText(
    'Délégation Collègues Direction Financière placé(e) à la table « Table 02 — Prestige ».',
  );
  await expect(carte(proprietaire, 'Table 02 — Prestige').getByTestId(/-places$/)).toHaveText('14 / 10 places (+4)');
  await expect(carte(proprietaire, 'Table 08 — Amis').getByTestId(/-places$/)).toHaveText('3 / 10 places');
  await expect(carte(proprietaire, 'Table 02 — Prestige')).toContainText('Délégation Collègues Direction Financière');

  const apres = await lireBase<Entree>(proprietaire, 'journal');
  const nouvelles = apres.length - avant.length;
  expect(nouvelles).toBe(1);
  const invite = (await lireBase<Invite>(proprietaire, 'invites_tables')).find((f) => f.id === 'ex-module2-3');
  expect(invite).toMatchObject({ plan_table: 'Table 02 — Prestige', version_enregistrement: 2 });
  expect(apres.filter((e) => e.cible === 'invites_tables:ex-module2-3')).toEqual([
    expect.objectContaining({ action: 'MODIFICATION' }),
  ]);
});

test('the A4 plan is saved as a PDF with one card per table', async () => {
  await ouvrirPlan(proprietaire);
  await proprietaire.getByTestId('plan-pdf').click();
  const message = proprietaire.getByTestId('message-plan');
  await expect(message).toContainText('Fichier enregistré dans : ', { timeout: 30_000 });
  const chemin = /Fichier enregistré dans : (.+\.pdf) \(/.exec((await message.textContent()) ?? '')?.[1] ?? '';
  expect(chemin.startsWith(DOCUMENTS)).toBe(true);
  const texte = execFileSync('pdftotext', ['-layout', chemin, '-'], { encoding: 'utf8' }).replace(/[ \t]+/g, ' ');
  expect(texte).toContain('Mariage Mireille & Junior');
  expect(texte).toContain('PLAN DE TABLES — QZV-2026-003');
  for (const attendu of ['Table 02 — Prestige', '14 / 10 places (+4)', 'Table 08 — Amis', '3 / 10 places', "Table d'Honneur 01"])
    expect(texte).toContain(attendu);
  expect(texte).toContain('Famille Okemba · 3 places');
  expect(texte).toMatch(/A4 (Portrait|Paysage) · Page 1 sur 1/);
});

test('axe finds no violation on the plan and the dashboard at 1280 and 390 px; screenshots light and dark', async () => {
  test.setTimeout(240_000);
  for (const [largeur, hauteur] of [
    [1280, 800],
    [390, 844],
  ] as const) {
    await proprietaire.setViewportSize({ width: largeur, height: hauteur });
    for (const theme of ['clair', 'sombre'] as const) {
      const actuel = await proprietaire.evaluate(() => document.documentElement.dataset['theme'] ?? 'clair');
      if (actuel !== theme) await basculerTheme(proprietaire);
      // The side bar leads home on a desktop, the plan's own bar on a phone.
      const laterale = proprietaire.getByTestId('nav-accueil');
      await ((await laterale.isVisible()) ? laterale : proprietaire.getByTestId('btn-accueil-contextuel')).click();
      await expect(proprietaire.getByTestId('graphique-retroplanning')).toBeVisible();
      await axeSansViolation(proprietaire);
      await proprietaire.screenshot({ path: `${CAPTURES}/accueil-${largeur}-${theme}.png`, fullPage: true });
      await proprietaire.getByTestId('btn-plan-tables').click();
      await expect(proprietaire.getByTestId('ecran-plan-tables')).toBeVisible();
      await axeSansViolation(proprietaire);
      await proprietaire.screenshot({ path: `${CAPTURES}/plan-${largeur}-${theme}.png`, fullPage: true });
    }
  }
  await proprietaire.setViewportSize({ width: 1280, height: 800 });
});

test("a collaborator's keyboard move reaches the owner; a reader sees the plan without the move control", async ({ browser }) => {
  test.setTimeout(180_000);
  await activerPartage(proprietaire);
  const invitationClement = await creerCollaborateur(proprietaire, CLEMENT);
  const clement = await rejoindreEquipe(browser, invitationClement, CLEMENT);
  try {
    await ouvrirPlan(clement);
    await deplacerAuClavier(clement, 'Famille Okemba', "Table d'Honneur 01");
    await expect(carte(clement, "Table d'Honneur 01")).toContainText('Famille Okemba');
    await expect(async () => {
      const invite = (await lireBase<Invite>(proprietaire, 'invites_tables')).find((f) => f.nom_invite === 'Famille Okemba');
      expect(invite?.plan_table).toBe("Table d'Honneur 01");
    }).toPass(PROPAGATION);
  } finally {
    await clement.context().close();
  }

  const lea = await rejoindreEquipe(browser, await invitationSuivante(LEA, invitationClement), LEA);
  try {
    await ouvrirPlan(lea);
    await expect(carte(lea, "Table d'Honneur 01").getByTestId(/-places$/)).toHaveText('5 / 10 places');
    await expect(lea.getByTestId('plan-resume')).toContainText('Lecture seule');
    await expect(lea.getByRole('button', { name: /^Changer de table/ })).toHaveCount(0);
    await expect(lea.locator('[draggable="true"]')).toHaveCount(0);
  } finally {
    await lea.context().close();
  }
});
