import { execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { existsSync, readFileSync } from 'node:fs';
import { expect, test, type Page } from '@playwright/test';
import { cheminLocal, cleDuLancement, DOCUMENTS } from './hoteNavigateur';
import { ajouterFiches, capture, creerProprietaire } from './shellHelpers';

const require = createRequire(import.meta.url);
const ORGANISATION = 'Mariage Mireille & Junior';

/** The part of axe-core's page API the accessibility check uses. */
interface AxeRunner {
  run(
    contexte: string,
    options: { runOnly: { type: 'tag'; values: string[] } },
  ): Promise<{ violations: { id: string; nodes: { target: string[] }[] }[] }>;
}

/** The owner on the dashboard, with the page holding the host's bridge (saving, links). */
async function proprietaireAvecPont(page: Page) {
  await creerProprietaire(page, { organisation: ORGANISATION, adresse: `/#cle=${cleDuLancement()}` });
}

async function avecExemples(page: Page) {
  await proprietaireAvecPont(page);
  await page.getByTestId('charger-exemples-accueil').click();
  await expect(page.getByTestId('kpi-total-fiches')).toHaveText('15');
}

function message(page: Page) {
  return page.getByTestId('message-info-module');
}

/** The path in "Fichier enregistré dans : <path> (<orientation>)". */
async function cheminEnregistre(page: Page): Promise<string> {
  // The first PDF of a page also fetches and starts the engine, which a busy machine makes slow.
  await expect(message(page)).toContainText('Fichier enregistré dans : ', { timeout: 20_000 });
  const texte = (await message(page).textContent()) ?? '';
  const trouve = /Fichier enregistré dans : (.+\.pdf) \((?:Portrait|Paysage)/.exec(texte);
  expect(trouve, texte).not.toBeNull();
  return cheminLocal(trouve![1]!);
}

function lirePdf(chemin: string): Buffer {
  expect(chemin.startsWith(DOCUMENTS)).toBe(true);
  expect(existsSync(chemin)).toBe(true);
  const octets = readFileSync(chemin);
  expect(octets.subarray(0, 4).toString('latin1')).toBe('%PDF');
  return octets;
}

function texteDuPdf(chemin: string): string {
  return execFileSync('pdftotext', ['-layout', chemin, '-'], { encoding: 'utf8' });
}

/** Requests for the PDF engine's chunks (the library and its fonts), which load on first use. */
function surveillerMoteurPdf(page: Page): string[] {
  const demandes: string[] = [];
  page.on('request', (requete) => {
    const chemin = new URL(requete.url()).pathname;
    if (/pdfmake|vfs_fonts/i.test(chemin)) demandes.push(chemin);
  });
  return demandes;
}

/** 17 ordinary ceremonies, one more than a portrait page of the preview holds. */
function dixSeptCeremonies() {
  return Array.from({ length: 17 }, (_, i) => {
    const n = String(i + 1).padStart(2, '0');
    return {
      code_ceremonie: `CER-E2E-${n}`,
      intitule_etape: `Étape ${n}`,
      type_ceremonie: 'Réception / Dîner',
      lieu_salle: 'Salle des fêtes',
      date_evenement: `${n}/06/2027`,
      responsable_comite: 'Tante Odile',
      montant_attendu: 100000,
      montant_verse: 40000,
      reste_a_payer: 60000,
      statut_etape: 'En préparation',
    };
  });
}

// The phone shows the sheet as drawn in the page, where the desktop may show the rendered PDF.
for (const [nom, viewport] of [
  ['desktop', { width: 1280, height: 800 }],
  ['phone', { width: 390, height: 844 }],
] as const) {
  test(`the statement preview passes axe for WCAG 2.1 AA on a ${nom} screen`, async ({ page }) => {
    await page.setViewportSize(viewport);
    await avecExemples(page);
    await page.getByTestId('acces-module1').click();
    if (nom === 'phone') await page.getByTestId('btn-outils-mobile').click();
    await page.getByTestId('apercu-module1').click();
    const visualiseur = page.getByTestId('visualiseur-a4-interne');
    await expect(visualiseur).toBeVisible();
    // The native rendering settles first: the check runs on what stays on screen.
    await expect(page.getByTestId('apercu-statut')).not.toContainText('Rendu interne du PDF officiel en cours');

    await page.addScriptTag({ path: require.resolve('axe-core') });
    const violations = await page.evaluate(async () => {
      const resultat = await (window as unknown as { axe: AxeRunner }).axe.run('[data-testid="visualiseur-a4-interne"]', {
        runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'] },
      });
      return resultat.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
    });
    expect(violations).toEqual([]);
  });
}

test.describe('on a desktop screen', () => {
  test.use({ viewport: { width: 1280, height: 800 } });

  test('a record sheet is exported into the Documents folder, and the PDF engine loads only then', async ({ page }) => {
    const moteur = surveillerMoteurPdf(page);
    // The file is made in a worker, so the window keeps answering while a long one is laid out.
    const travailleurs: string[] = [];
    page.on('worker', (travailleur) => travailleurs.push(new URL(travailleur.url()).pathname));
    await avecExemples(page);
    await page.getByTestId('acces-module1').click();
    await capture(page, 'documents-outils-bureau');
    await page.getByTestId('liste-module1').getByRole('button', { name: 'Ouvrir' }).first().click();
    await expect(page.getByTestId('fiche-module1')).toBeVisible();
    expect(moteur).toEqual([]);

    await page.getByTestId('pdf-module1').click();
    const chemin = await cheminEnregistre(page);
    await expect(message(page)).toContainText('(Portrait (A4 vertical))');
    expect(chemin).toMatch(/VONTAR Orvanel Pro\/module1-portrait-\d+\.pdf$/);
    lirePdf(chemin);
    const texte = texteDuPdf(chemin);
    expect(texte).toContain('CÉRÉMONIE MARIAGE');
    expect(texte).toContain(ORGANISATION);
    // The library and its fonts, each fetched once.
    expect(moteur.filter((chemin) => chemin.includes('pdfmake'))).toHaveLength(1);
    expect(moteur.filter((chemin) => chemin.includes('vfs_fonts'))).toHaveLength(1);
    expect(travailleurs).toEqual([expect.stringMatching(/^\/assets\/travailleurPdf-[\w-]+\.js$/)]);

    // A second PDF reuses the loaded engine.
    const avant = moteur.length;
    await page.getByTestId('message-info-module').getByRole('button', { name: 'Fermer le message' }).click();
    await page.getByTestId('pdf-module1').click();
    await cheminEnregistre(page);
    expect(moteur.length).toBe(avant);
    expect(travailleurs).toHaveLength(1);

    // Two selected rows, in list order, as a landscape statement with its totals.
    await page.getByTestId('btn-retour-liste').click();
    const cases = page.getByTestId('liste-module1').locator('tbody input[type="checkbox"]');
    await cases.nth(2).check();
    await cases.nth(0).check();
    // Each export replaces the message; closing the previous one first keeps its path from being read again.
    await page.getByTestId('message-info-module').getByRole('button', { name: 'Fermer le message' }).click();
    await page.getByTestId('exporter-selection-module1').click();
    const selection = await cheminEnregistre(page);
    await expect(message(page)).toContainText('(Paysage (A4 horizontal))');
    lirePdf(selection);
    const etat = texteDuPdf(selection);
    expect(etat).toContain('CÉRÉMONIES ET RÉTROPLANNING — SÉLECTION');
    expect(etat).toContain('TOTAL (2)');
    expect(etat.indexOf('QZV-2026-001')).toBeGreaterThan(0);
    expect(etat.indexOf('QZV-2026-001')).toBeLessThan(etat.indexOf('QZV-2026-003'));
    expect(etat).not.toContain('QZV-2026-002');

    // The blank entry sheet, landscape by default.
    await page.getByTestId('message-info-module').getByRole('button', { name: 'Fermer le message' }).click();
    await page.getByTestId('fiche-vierge-module1').click();
    const vierge = await cheminEnregistre(page);
    expect(vierge).toMatch(/\/fiche-vierge-module1-landscape\.pdf$/);
    await expect(message(page)).toContainText('(Paysage (A4 horizontal))');
    expect(texteDuPdf(vierge)).toContain('FICHE DE SAISIE VIERGE');
  });

  test('the preview of 17 ceremonies has two portrait pages, totals and signature on the last', async ({ page }) => {
    await proprietaireAvecPont(page);
    await ajouterFiches(page, 'ceremonies_mariage', dixSeptCeremonies());
    await page.getByTestId('acces-module1').click();
    await expect(page.getByTestId('compte-liste-module1')).toHaveText('17 éléments');
    await page.getByTestId('orientation-liste-module1-portrait').click();
    await page.getByTestId('apercu-module1').click();

    const visualiseur = page.getByTestId('visualiseur-a4-interne');
    await expect(visualiseur).toBeVisible();
    await expect(visualiseur).toHaveAttribute('aria-label', 'Visualiseur PDF A4 : État — Cérémonies et rétroplanning');
    const feuille = page.getByTestId('apercu-feuille-a4');
    await expect(feuille).toHaveAttribute('data-orientation', 'portrait');
    await expect(page.getByTestId('doc-page-ind')).toHaveText('Page 1 / 2');
    await expect(feuille).not.toContainText('TOTAL (17)');
    await expect(feuille).not.toContainText('Fait à');
    await capture(page, 'documents-apercu-bureau');

    await page.getByTestId('doc-page-suiv').click();
    await expect(page.getByTestId('doc-page-ind')).toHaveText('Page 2 / 2');
    await expect(page.getByTestId('doc-page-suiv')).toBeDisabled();
    await expect(feuille).toContainText('TOTAL (17)');
    await expect(feuille).toContainText('Fait à');
    await expect(feuille.locator('tbody tr', { hasText: 'CER-E2E-' })).toHaveCount(1);

    // Zoom stops at 200 % and at 20 %.
    const pourcentage = page.getByTestId('doc-zoom-pct');
    for (let i = 0; i < 20; i += 1) await page.getByTestId('doc-zoom-plus').click();
    await expect(pourcentage).toHaveText('200 %');
    for (let i = 0; i < 20; i += 1) await page.getByTestId('doc-zoom-moins').click();
    await expect(pourcentage).toHaveText('20 %');

    // The back event closes the preview only.
    await page.evaluate(() => window.dispatchEvent(new Event('vontar-back-module', { cancelable: true })));
    await expect(visualiseur).toHaveCount(0);
    await expect(page.getByTestId('liste-module1')).toBeVisible();
  });

  test('printing a record writes the print page into a hidden frame and prints that frame', async ({ page }) => {
    // The real print dialog cannot open headless: every frame's print records what it would print.
    await page.addInitScript(() => {
      const journal: { cadre: boolean; titre: string; texte: string }[] = [];
      Object.assign(window, { __impressions: journal });
      window.print = () => {
        journal.push({ cadre: false, titre: document.title, texte: '' });
      };
      const lecture = Object.getOwnPropertyDescriptor(HTMLIFrameElement.prototype, 'contentWindow')!;
      Object.defineProperty(HTMLIFrameElement.prototype, 'contentWindow', {
        configurable: true,
        get(this: HTMLIFrameElement) {
          const fenetre = lecture.get!.call(this) as Window | null;
          if (fenetre) {
            fenetre.print = () => {
              const doc = fenetre.document;
              journal.push({ cadre: true, titre: doc.title, texte: doc.body?.innerText ?? '' });
            };
          }
          return fenetre;
        },
      });
    });
    await avecExemples(page);
    await page.getByTestId('acces-module1').click();
    await page.getByTestId('liste-module1').getByRole('button', { name: 'Ouvrir' }).first().click();
    await page.getByTestId('imprimer-module1').click();
    // Printing makes the PDF first, and the first one of a page also starts the engine.
    await expect(message(page)).toHaveText(/Aperçu d'impression A4 envoyé vers l'imprimante\. \(Portrait \(A4 vertical\)\)/, {
      timeout: 20_000,
    });
    await expect
      .poll(() => page.evaluate(() => (window as unknown as { __impressions: unknown[] }).__impressions.length))
      .toBe(1);
    const [impression] = await page.evaluate(
      () => (window as unknown as { __impressions: { cadre: boolean; titre: string; texte: string }[] }).__impressions,
    );
    expect(impression!.cadre).toBe(true);
    expect(impression!.titre).toBe('Cérémonie mariage');
    expect(impression!.texte).toContain(ORGANISATION);
  });

  test('the WhatsApp summary opens the click-to-chat link with the record lines', async ({ page }) => {
    const liens: string[] = [];
    // The desktop host opens links through its bridge; a page without it opens a window.
    await page.route('**/vontar-pont/invoquer', async (route) => {
      const corps = route.request().postDataJSON() as { commande: string; arguments: { url?: string } };
      if (corps.commande !== 'ouvrir_url_externe') return route.continue();
      liens.push(corps.arguments.url ?? '');
      await route.fulfill({ contentType: 'application/json', body: JSON.stringify({ ok: true, valeur: null }) });
    });
    await page.addInitScript(() => {
      window.open = ((url?: string | URL) => {
        (window as unknown as { __fenetres: string[] }).__fenetres.push(String(url));
        return null;
      }) as typeof window.open;
      Object.assign(window, { __fenetres: [] });
    });
    await avecExemples(page);
    await page.getByTestId('acces-module1').click();
    await page.getByTestId('liste-module1').getByRole('button', { name: 'Ouvrir' }).first().click();
    const intitule = (await page.getByTestId('fiche-module1').locator('h3').textContent()) ?? '';
    await page.getByTestId('whatsapp-module1').click();
    await expect(message(page)).toHaveText(/WhatsApp ouvert avec le récapitulatif de la fiche\./);

    const fenetres = await page.evaluate(() => (window as unknown as { __fenetres: string[] }).__fenetres);
    const ouverts = [...liens, ...fenetres];
    expect(ouverts).toHaveLength(1);
    const lien = new URL(ouverts[0]!);
    expect(lien.protocol).toBe('https:');
    expect(lien.pathname).toMatch(/^\/\d+$/);
    const lignes = (lien.searchParams.get('text') ?? '').split('\n');
    expect(lignes[0]).toBe(`*${ORGANISATION} — Cérémonie mariage*`);
    const code = intitule.replace(/^Fiche Cérémonie mariage — /, '');
    expect(lignes).toContain(`- Code étape : ${code}`);
    expect(lignes.some((ligne) => /^- Budget prévu : [\d  ]+ FCFA$/.test(ligne))).toBe(true);
  });

  test('the alignment editor changes a column, and the next documents carry it', async ({ page }) => {
    await avecExemples(page);
    await page.getByTestId('acces-module1').click();
    const table = page.getByTestId('liste-module1');
    const entete = table.locator('th', { hasText: 'Budget prévu' });
    await expect(entete).toHaveAttribute('title', 'Cliquer pour trier (double-clic pour aligner)');
    const cellules = table.locator('td[data-cell-key$="::montant_attendu"]');
    await expect(cellules.first()).toHaveAttribute('data-align-h', 'right');

    await entete.dblclick();
    const barre = page.getByTestId('barre-alignement-cellules');
    await expect(barre).toBeVisible();
    await expect(table).toHaveClass(/mode-alignement/);
    await expect(page.getByTestId('align-cible-label')).toHaveText('En-tête · Budget prévu');
    await expect(page.getByTestId('align-portee-colonne')).toHaveAttribute('aria-pressed', 'true');
    await expect(entete).toHaveClass(/cell-align-active/);
    await expect(entete).toHaveAttribute('title', 'Cliquer pour aligner cette colonne');

    await page.getByTestId('align-h-center').click();
    await page.getByTestId('align-v-top').click();
    await expect(cellules).toHaveCount(3);
    for (const cellule of await cellules.all()) {
      await expect(cellule).toHaveAttribute('data-align-h', 'center');
      await expect(cellule).toHaveAttribute('data-align-v', 'top');
    }
    await expect(page.getByTestId('alignement-cellules-module1')).toHaveText('Alignement (1)');
    await expect(page.getByTestId('align-h-center')).toHaveAttribute('aria-pressed', 'true');

    // One cell of another column, in cell scope.
    const premiereCellule = table.locator('td[data-cell-key$="::intitule_etape"]').first();
    await premiereCellule.click();
    await expect(page.getByTestId('align-cible-label')).toHaveText('Ligne 1 · Intitulé cérémonie');
    await expect(page.getByTestId('align-portee-cellule')).toHaveAttribute('aria-pressed', 'true');
    await page.getByTestId('align-h-right').click();
    await expect(premiereCellule).toHaveAttribute('data-align-h', 'right');
    await expect(table.locator('td[data-cell-key$="::intitule_etape"]').nth(1)).toHaveAttribute('data-align-h', 'left');
    await expect(page.getByTestId('alignement-cellules-module1')).toHaveText('Alignement (2)');
    await capture(page, 'documents-alignement-bureau');

    // The preview's sheet shows the column centred.
    await page.getByTestId('alignement-cellules-module1').click();
    await expect(barre).toHaveCount(0);
    await page.getByTestId('apercu-module1').click();
    const feuille = page.getByTestId('apercu-feuille-a4');
    const colonne = await feuille
      .locator('thead th')
      .evaluateAll((ths) => ths.findIndex((th) => th.textContent?.trim() === 'Budget prévu'));
    expect(colonne).toBeGreaterThanOrEqual(0);
    const montants = feuille.locator(`tbody tr:not(:last-child) td:nth-child(${colonne + 1})`);
    for (const cellule of await montants.all()) {
      await expect(cellule).toHaveCSS('text-align', 'center');
      await expect(cellule).toHaveCSS('vertical-align', 'top');
    }

    // The saved PDF lays the same column out centred: its amounts sit away from the right edge.
    await page.getByTestId('apercu-telecharger-pdf').click();
    const chemin = await cheminEnregistre(page);
    lirePdf(chemin);
    expect(colonneCentreeDansPdf(chemin)).toBe(true);
  });
});

/**
 * Whether the amounts of the statement's "Budget prévu" column are centred in the saved PDF, read
 * from the word boxes pdftotext finds: every amount under the header has the header's centre
 * (the column entry centres the header too). Right-aligned amounts of other widths would not.
 */
function colonneCentreeDansPdf(chemin: string): boolean {
  const sortie = execFileSync('pdftotext', ['-bbox', chemin, '-'], { encoding: 'utf8' });
  const mots = [...sortie.matchAll(/<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)<\/word>/g)].map(
    (m) => ({ x0: Number(m[1]), y: Number(m[2]), x1: Number(m[3]), texte: m[4]! }),
  );
  const budget = mots.find((mot) => mot.texte === 'Budget');
  if (!budget) return false;
  const prevu = mots.find((mot) => mot.texte === 'prévu' && Math.abs(mot.y - budget.y) < 1);
  const centre = (budget.x0 + (prevu ?? budget).x1) / 2;
  const demiLargeur = 40;
  const montants = mots.filter((mot) => mot.texte === 'FCFA' && mot.y > budget.y && Math.abs(mot.x1 - centre) < demiLargeur * 2);
  const centres = montants
    .map((devise) => {
      const debut = Math.min(
        ...mots
          .filter((mot) => Math.abs(mot.y - devise.y) < 1 && mot.x1 <= devise.x1 && mot.x0 >= centre - demiLargeur * 2)
          .filter((mot) => /^[\d\s]+$/.test(mot.texte) || mot === devise)
          .map((mot) => mot.x0),
      );
      return (debut + devise.x1) / 2;
    })
    .filter((c) => Math.abs(c - centre) < demiLargeur);
  return centres.length >= 3 && centres.every((c) => Math.abs(c - centre) < 1.5);
}

test.describe('on a phone', () => {
  test.use({ viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true });

  test('the row action sheet reaches the internal PDF preview, and the tools sit in their panel', async ({ page }) => {
    await avecExemples(page);
    await page.getByTestId('acces-module1').click();
    const outils = page.getByTestId('btn-outils-mobile');
    await expect(outils).toHaveText('Outils ▾');
    await expect(page.getByTestId('apercu-module1')).toBeHidden();
    await outils.click();
    await expect(outils).toHaveText('Outils ▴');
    const panneau = page.getByTestId('outils-module1');
    await expect(page.getByTestId('apercu-module1')).toBeVisible();
    expect((await panneau.boundingBox())!.width).toBeLessThanOrEqual(286);
    // The orientation selector leaves the panel open; the other tools close it.
    await page.getByTestId('orientation-liste-module1-portrait').click();
    await expect(outils).toHaveText('Outils ▴');
    await capture(page, 'documents-outils-telephone');
    await page.evaluate(() => window.dispatchEvent(new Event('vontar-back-module', { cancelable: true })));
    await expect(outils).toHaveText('Outils ▾');

    await page.getByTestId('btn-actions-ligne-module1').first().click();
    await page.getByTestId('action-pdf-ligne-module1').click();
    await expect(page.getByTestId('menu-actions-ligne-module1')).toHaveCount(0);
    const visualiseur = page.getByTestId('visualiseur-a4-interne');
    await expect(visualiseur).toBeVisible();
    await expect(page.getByTestId('apercu-feuille-a4')).toHaveAttribute('data-orientation', 'portrait');
    await expect(page.getByTestId('apercu-feuille-a4')).toContainText('CÉRÉMONIE MARIAGE');
    await capture(page, 'documents-apercu-telephone');
    await page.getByTestId('fermer-apercu').click();
    await expect(visualiseur).toHaveCount(0);

    // The detail view's PDF button previews on a phone.
    await page.getByTestId('liste-module1').locator('tbody td:nth-child(2)').first().click();
    await expect(page.getByTestId('pdf-module1')).toHaveText('PDF interne');
    await page.getByTestId('pdf-module1').click();
    await expect(visualiseur).toBeVisible();

    // In alignment mode the phone shows the desktop table.
    await page.getByTestId('fermer-apercu').click();
    await page.getByTestId('btn-retour-vue-module').click();
    await outils.click();
    await page.getByTestId('alignement-cellules-module1').click();
    await expect(outils).toHaveText('Outils ▾');
    await expect(page.getByTestId('liste-module1')).not.toHaveAttribute('data-mobile-table', '1');
    await expect(page.getByTestId('align-cible-label')).toHaveText(/^Ligne 1 · Code étape$/);
  });
});
