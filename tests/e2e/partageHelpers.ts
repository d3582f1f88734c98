/**
 * Steps shared by the end-to-end tests of Wi-Fi team sharing. The owner device is the host in
 * browser mode (its page on 127.0.0.1:47819 with the launch key); its sharing server listens on
 * loopback too. Collaborators open that server through a made-up host name that the browser maps
 * to 127.0.0.1: their page is then a non-secure origin, as a phone's is on the team's Wi-Fi, with
 * no `crypto.subtle` and no `crypto.randomUUID`.
 */
import { execFileSync } from 'node:child_process';
import { expect, type Browser, type BrowserContext, type Locator, type Page } from '@playwright/test';
import config from '../../playwright.config';
import { cleDuLancement } from './hoteNavigateur';
import { creerProprietaire } from './shellHelpers';

const ORIGINE_PROPRIETAIRE = 'http://127.0.0.1:47819';
const HOTE_EQUIPE = 'equipe.vontar.test';
const BASE = 'vontar_com_vontar_orvanel';
const CLE_JETON = 'vontar-wifi-secondary-token';
const BUREAU = { width: 1280, height: 800 };

/** Changes made on one device reach the other within two pulls and two collaborator syncs. */
export const PROPAGATION = { timeout: 20_000 };
/** Three or four PBKDF2 hashes in pure JavaScript on a shared machine. */
export const HACHAGE = { timeout: 60_000 };

/** The configured browser, with the made-up host name of the team's Wi-Fi. For `test.use`. */
export const NAVIGATEUR_EQUIPE = {
  ...config.use?.launchOptions,
  args: [...(config.use?.launchOptions?.args ?? []), `--host-resolver-rules=MAP ${HOTE_EQUIPE} 127.0.0.1`],
};

/** Calls one host command the way the owner page's bridge does. */
async function commandeHote(commande: string): Promise<unknown> {
  const reponse = await fetch(`${ORIGINE_PROPRIETAIRE}/vontar-pont/invoquer`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json', Origin: ORIGINE_PROPRIETAIRE, 'X-Vontar-Cle': cleDuLancement() },
    body: JSON.stringify({ commande, arguments: {} }),
  });
  const corps = (await reponse.json()) as { ok?: boolean; valeur?: unknown; erreur?: string };
  if (corps.ok !== true) throw new Error(`${commande} : ${corps.erreur ?? reponse.status}`);
  return corps.valeur;
}

/**
 * One host serves every test file: its sharing server may still run from an earlier file and may
 * hold changes nobody pulled. Stopping it and taking those changes out gives each file a clean start.
 */
export async function remettreAZeroPartage(): Promise<void> {
  await commandeHote('arreter_serveur_wifi');
  await commandeHote('tirer_mutations_wifi');
}

async function nouveauContexte(browser: Browser, options: { baseURL?: string } = {}): Promise<BrowserContext> {
  return browser.newContext({ viewport: BUREAU, ...options });
}

/** An owner device with the samples loaded, on its dashboard, reaching the host through its key. */
export async function ouvrirProprietaire(browser: Browser, options: { exemples?: boolean } = {}): Promise<Page> {
  const contexte = await nouveauContexte(browser, { baseURL: ORIGINE_PROPRIETAIRE });
  const page = await contexte.newPage();
  await creerProprietaire(page, { adresse: `/#cle=${cleDuLancement()}` });
  if (options.exemples !== false) {
    await page.getByTestId('charger-exemples-accueil').click();
    await expect(page.getByTestId('kpi-total-fiches')).toHaveText('15');
  }
  return page;
}

export async function ouvrirEquipe(proprietaire: Page): Promise<void> {
  await proprietaire.getByTestId('nav-equipe').click();
  await expect(proprietaire.getByTestId('ecran-equipe')).toBeVisible();
}

/** Starts sharing from the team screen; returns the server's base URL. */
export async function activerPartage(proprietaire: Page): Promise<string> {
  await ouvrirEquipe(proprietaire);
  const badge = proprietaire.getByTestId('badge-serveur-wifi');
  await expect(badge).toHaveText('Serveur Wi-Fi arrêté');
  await proprietaire.getByTestId('btn-toggle-wifi').click();
  await expect(badge).toHaveText(/^Actif · http:\/\/[0-9.]+:\d+$/, { timeout: 15_000 });
  const base = ((await badge.textContent()) ?? '').replace('Actif · ', '');
  await expect(proprietaire.getByTestId('message-equipe')).toHaveText(
    `Partage Wi-Fi local actif sur ${base}. Vos collaborateurs peuvent scanner le QR Code ou ouvrir le lien d'invitation.`,
  );
  return base;
}

/** Stops sharing, so that the next test file starts from a stopped server, and closes the owner device. */
export async function fermerProprietaire(proprietaire: Page | undefined): Promise<void> {
  await commandeHote('arreter_serveur_wifi');
  await proprietaire?.context().close();
}

export interface Collaborateur {
  nom: string;
  identifiant: string;
  motDePasse: string;
  pin: string;
  role: 'gestionnaire' | 'operateur' | 'lecteur';
  /** The personal secrets chosen at the first sign-in. */
  nouveauMotDePasse: string;
  nouveauPin: string;
}

export interface InvitationCreee {
  code: string;
  lien: string;
}

/** Creates the collaborator on the team screen; returns the invitation it shows. */
export async function creerCollaborateur(proprietaire: Page, c: Collaborateur): Promise<InvitationCreee> {
  await proprietaire.getByTestId('collab-nom').fill(c.nom);
  await proprietaire.getByTestId('collab-id').fill(c.identifiant);
  await proprietaire.getByTestId('collab-mdp').fill(c.motDePasse);
  await proprietaire.getByTestId('collab-pin').fill(c.pin);
  await proprietaire.getByTestId('collab-role').selectOption(c.role);
  await proprietaire.getByTestId('btn-creer-collab').click();
  const message = proprietaire.getByTestId('message-equipe');
  await expect(message).toContainText('Collaborateur créé (premier accès protégé).', { timeout: 30_000 });
  const code = /\d{6}/.exec((await proprietaire.getByTestId('code-invitation-genere').textContent()) ?? '')?.[0] ?? '';
  const lien = /https?:\/\/\S+/.exec((await proprietaire.getByTestId('lien-invitation-genere').textContent()) ?? '')?.[0] ?? '';
  await expect(message).toHaveText(`Collaborateur créé (premier accès protégé). Invitation ${code} valable 15 minutes prête.`);
  return { code, lien };
}

/** The join link as a phone on the team's Wi-Fi opens it: same path, query and port, the made-up host name. */
function adresseEquipe(lien: string): string {
  const adresse = new URL(lien);
  adresse.hostname = HOTE_EQUIPE;
  return adresse.toString();
}

/** Opens the join link in a new collaborator browser, checks the code and personalises both secrets. */
export async function rejoindreEquipe(browser: Browser, invitation: InvitationCreee, c: Collaborateur): Promise<Page> {
  const page = await (await nouveauContexte(browser)).newPage();
  await page.goto(adresseEquipe(invitation.lien));
  await expect(page.getByTestId('ecran-rejoindre-equipe')).toBeVisible();
  await expect(page.getByTestId('wifi-input-code')).toHaveValue(invitation.code);
  await page.getByTestId('btn-verifier-invitation-wifi').click();
  await expect(page.getByTestId('info-rejoindre')).toHaveText(
    `Invitation validée pour ${c.nom}. Connectez-vous et personnalisez immédiatement votre mot de passe et votre PIN.`,
  );
  await expect(page.getByTestId('wifi-login-identifiant')).toHaveValue(c.identifiant);
  await page.getByTestId('wifi-login-mdp').fill(c.motDePasse);
  await page.getByTestId('wifi-login-pin').fill(c.pin);
  // New password, its confirmation, new PIN, its confirmation.
  const champs = page.getByTestId('bloc-personnalisation-premier-acces').locator('input');
  await expect(champs).toHaveCount(4);
  for (const [i, valeur] of [c.nouveauMotDePasse, c.nouveauMotDePasse, c.nouveauPin, c.nouveauPin].entries()) {
    await champs.nth(i).fill(valeur);
  }
  await page.getByTestId('btn-connexion-collaborateur-wifi').click();
  await attendreConnecte(page, c);
  return page;
}

/** Signs in again with the personal secrets, without an invitation. */
export async function connexionDirecte(page: Page, c: Collaborateur): Promise<void> {
  await page.getByTestId('onglet-connexion-directe').click();
  await page.getByTestId('wifi-login-identifiant').fill(c.identifiant);
  await page.getByTestId('wifi-login-mdp').fill(c.nouveauMotDePasse);
  await page.getByTestId('wifi-login-pin').fill(c.nouveauPin);
  await page.getByTestId('btn-connexion-collaborateur-wifi').click();
}

export async function attendreConnecte(page: Page, c: Collaborateur): Promise<void> {
  const banniere = page.getByTestId('banniere-wifi-secondaire');
  await expect(banniere).toContainText('Connecté au Wi-Fi équipe', HACHAGE);
  await expect(banniere).toContainText(c.nom);
  await expect(page.getByTestId('accueil')).toBeVisible();
}

/** The session token the collaborator page keeps, to read the server the way the page does. */
async function jetonDe(collaborateur: Page): Promise<string> {
  const jeton = await collaborateur.evaluate((cle) => sessionStorage.getItem(cle), CLE_JETON);
  expect(jeton).toMatch(/^[0-9a-f]{64}$/);
  return jeton!;
}

interface InstantaneServi {
  compte?: Record<string, unknown>;
  tables?: Record<string, Record<string, unknown>[]>;
}

/**
 * What the sharing server serves to this collaborator's session right now, asked from outside the
 * collaborator's browser so that a route blocked there does not matter.
 */
export async function instantaneServi(collaborateur: Page): Promise<InstantaneServi> {
  const jeton = await jetonDe(collaborateur);
  const adresse = new URL(collaborateur.url());
  adresse.hostname = '127.0.0.1';
  const reponse = await fetch(new URL('/api/wifi/snapshot', adresse), { headers: { Authorization: `Bearer ${jeton}` } });
  expect(reponse.status).toBe(200);
  return (await reponse.json()) as InstantaneServi;
}

/** Every row of one store of the owner's browser database. */
export async function lireBase<T = Record<string, unknown>>(page: Page, store: string): Promise<T[]> {
  return page.evaluate(
    ({ base, store }) =>
      new Promise<T[]>((resolve, reject) => {
        const ouverture = indexedDB.open(base);
        ouverture.onerror = () => reject(ouverture.error);
        ouverture.onsuccess = () => {
          const requete = ouverture.result.transaction(store, 'readonly').objectStore(store).getAll();
          requete.onsuccess = () => {
            ouverture.result.close();
            resolve(requete.result as T[]);
          };
          requete.onerror = () => reject(requete.error);
        };
      }),
    { base: BASE, store },
  );
}

/** Writes one row into a store of the owner's browser database, where no screen offers the change. */
export async function ecrireBase(page: Page, store: string, ligne: Record<string, unknown>): Promise<void> {
  await page.evaluate(
    ({ base, store, ligne }) =>
      new Promise<void>((resolve, reject) => {
        const ouverture = indexedDB.open(base);
        ouverture.onerror = () => reject(ouverture.error);
        ouverture.onsuccess = () => {
          const transaction = ouverture.result.transaction(store, 'readwrite');
          transaction.objectStore(store).put(ligne);
          transaction.oncomplete = () => {
            ouverture.result.close();
            resolve();
          };
          transaction.onerror = () => reject(transaction.error);
        };
      }),
    { base: BASE, store, ligne },
  );
}

export function lignes(page: Page, moduleId: string): Locator {
  return page.getByTestId(`liste-${moduleId}`).locator('tbody tr');
}

/** The records of a module as its list shows them, by a text they hold. */
export function ligne(page: Page, moduleId: string, texte: string): Locator {
  return lignes(page, moduleId).filter({ hasText: texte });
}

/** Opens a module from the side bar. */
export async function ouvrirModule(page: Page, moduleId: string): Promise<void> {
  await page.getByTestId(`nav-${moduleId}`).click();
  await expect(page.getByTestId(`espace-${moduleId}`)).toBeVisible();
}

/**
 * Waits until the owner's list of a module shows one record holding `texte`. The module is opened
 * again on each try, so the wait does not depend on whether an open list follows the pulls by itself.
 */
export async function attendreSurProprietaire(proprietaire: Page, moduleId: string, texte: string): Promise<void> {
  await expect(async () => {
    await proprietaire.getByTestId('nav-accueil').click();
    await ouvrirModule(proprietaire, moduleId);
    await expect(ligne(proprietaire, moduleId, texte)).toHaveCount(1, { timeout: 1_000 });
  }).toPass(PROPAGATION);
}

/** Fills the guest form with its required fields; the card number and the date come by themselves. */
export async function remplirInvite(page: Page, nom: string): Promise<void> {
  await expect(page.getByTestId('formulaire-module2')).toBeVisible();
  await page.getByTestId('champ-code_ceremonie').fill('QZV-2026-003');
  await page.getByTestId('champ-nom_invite').fill(nom);
  await page.getByTestId('champ-telephone').fill('+242 06 555 12 34');
  await page.getByTestId('champ-cote_famille').selectOption('Amis & Collègues');
  await page.getByTestId('champ-plan_table').fill('Table 07');
  await page.getByTestId('champ-quantite').fill('2');
  await page.getByTestId('champ-prix_unitaire').fill('15000');
  await page.getByTestId('champ-statut').selectOption('En attente');
}

/** Adds one guest through the form of the guests module, which must be open. */
export async function ajouterInvite(page: Page, nom: string): Promise<void> {
  await page.getByTestId('ajouter-module2').click();
  await remplirInvite(page, nom);
  await page.getByTestId('bouton-enregistrer').click();
}

/** Renames a guest through its edit form. */
export async function renommerInvite(page: Page, ancien: string, nouveau: string): Promise<void> {
  await ligne(page, 'module2', ancien).getByTestId('modifier-ligne-module2').click();
  await expect(page.getByTestId('champ-nom_invite')).toHaveValue(ancien);
  await page.getByTestId('champ-nom_invite').fill(nouveau);
  await page.getByRole('button', { name: 'Mettre à jour' }).click();
}

/**
 * Opens the journal screen and runs `verifier` on its rows (user, action, target), newest first,
 * until it passes: the screen reads the journal when it opens, so each try opens it again.
 */
export async function verifierJournal(page: Page, verifier: (journal: string[][]) => void): Promise<void> {
  await expect(async () => {
    await page.getByTestId('nav-accueil').click();
    await page.getByTestId('nav-journal').click();
    const rangees = page.getByTestId('tableau-journal').locator('tbody tr');
    await expect(rangees.first()).toBeVisible({ timeout: 1_000 });
    verifier(
      await rangees.evaluateAll((trs) =>
        trs.map((tr) => Array.from(tr.querySelectorAll('td'), (td) => (td.textContent ?? '').trim()).slice(1, 4)),
      ),
    );
  }).toPass(PROPAGATION);
}

/** The text of the QR code in a PNG file, as a phone's scanner reads it. */
export function lireQr(cheminPng: string): string {
  return execFileSync('zbarimg', ['--raw', '-q', cheminPng]).toString('utf8').trim();
}
