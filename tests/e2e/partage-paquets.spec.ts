import { readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { expect, test, type Page } from '@playwright/test';
import { DOCUMENTS } from './hoteNavigateur';
import {
  ajouterInvite,
  ligne,
  lignes,
  lireBase,
  ouvrirEquipe,
  ouvrirModule,
  ouvrirProprietaire,
  renommerInvite,
} from './partageHelpers';

/** Exports a sync package from the team screen; returns the saved file's path. */
async function exporter(page: Page, suppressions: number): Promise<string> {
  await ouvrirEquipe(page);
  await page.getByTestId('btn-exporter-paquet-sync').click();
  const message = page.getByTestId('message-equipe');
  await expect(message).toContainText(
    `Paquet de synchronisation exporté (incluant ${suppressions} suppression(s)). Fichier enregistré dans : `,
  );
  const chemin = /Fichier enregistré dans : (.+)$/.exec((await message.textContent()) ?? '')?.[1] ?? '';
  expect(chemin).toMatch(new RegExp(`^${DOCUMENTS}/VONTAR Orvanel Pro/sync-qzv-\\d+\\.json$`));
  return chemin;
}

async function importer(page: Page, chemin: string, attendu: string): Promise<void> {
  await ouvrirEquipe(page);
  await page.getByTestId('input-importer-paquet-sync').setInputFiles(chemin);
  await expect(page.getByTestId('message-equipe')).toHaveText(`Synchronisation : ${attendu}`);
}

async function version(page: Page, nom: string): Promise<string> {
  await ligne(page, 'module2', nom).getByRole('button', { name: 'Ouvrir' }).click();
  const texte = (await page.getByTestId('fiche-module2').textContent()) ?? '';
  await page.getByTestId('btn-retour-liste').click();
  return /Version (\d+)/.exec(texte)?.[1] ?? '';
}

async function renommer(page: Page, ancien: string, nouveau: string) {
  await renommerInvite(page, ancien, nouveau);
  await expect(page.getByTestId('message-info-module')).toContainText('Modifications enregistrées.');
}

// Two owner devices, A with the samples and B empty, for the whole file.
test.describe.configure({ mode: 'serial' });

let a: Page;
let b: Page;

test.beforeAll(async ({ browser }) => {
  a = await ouvrirProprietaire(browser);
  b = await ouvrirProprietaire(browser, { exemples: false });
});

test.afterAll(async () => {
  await a?.context().close();
  await b?.context().close();
});

test('a sync package carries added, newer and deleted records to another device, and a parallel edit to the conflict dialog', async () => {
  test.setTimeout(120_000);

  const premier = await exporter(a, 0);
  const paquet = JSON.parse(readFileSync(premier, 'utf8')) as { version_format: number; tables: Record<string, unknown[]> };
  expect(readFileSync(premier, 'utf8')).toMatch(/^{\n {2}"version_format": 1,\n/);
  expect(Object.values(paquet.tables).flat()).toHaveLength(15);
  await importer(b, premier, '15 ajouté(s), 0 mis à jour, 0 supprimé(s), 0 conflit(s) à arbitrer.');

  // A: one guest renamed, one renamed on both sides, one added, one budget line deleted. B: one guest renamed.
  await ouvrirModule(a, 'module2');
  await renommer(a, 'Couple Parrain M. & Mme Nkounkou', 'Nkounkou (appareil A)');
  await renommer(a, 'Délégation Collègues Direction Financière', 'Délégation (appareil A)');
  await ajouterInvite(a, 'Famille Bemba');
  await expect(a.getByTestId('message-info-module')).toContainText('Enregistrement créé avec succès.');
  await ouvrirModule(a, 'module5');
  const budget = lignes(a, 'module5');
  await expect(budget).toHaveCount(3);
  await budget.first().getByRole('checkbox').check();
  await a.getByTestId('supprimer-selection-module5').click();
  await a.getByTestId('confirmer-suppression').click();
  await expect(budget).toHaveCount(2);
  await ouvrirModule(b, 'module2');
  await renommer(b, 'Famille Moukoko (parents & aînés)', 'Moukoko (appareil B)');
  await renommer(b, 'Délégation Collègues Direction Financière', 'Délégation (appareil B)');

  const second = await exporter(a, 1);
  await importer(b, second, '1 ajouté(s), 1 mis à jour, 1 supprimé(s), 1 conflit(s) à arbitrer.');
  const dialogue = b.getByTestId('modal-conflits-sync');
  await expect(dialogue).toContainText('Conflit de synchronisation (1 restant)');
  await expect(dialogue).toContainText('Conflit paquet local (.json)');
  await expect(dialogue.locator('th')).toHaveText(['Champ', 'Ma version locale (v2)', 'Version distante / Maître (v2)']);
  await expect(dialogue.locator('tr', { hasText: 'Nom invité / Couple' }).locator('th, td')).toHaveText([
    'Nom invité / Couple',
    'Délégation (appareil B)',
    'Délégation (appareil A)',
  ]);
  await b.getByTestId('conflit-prendre-distant').click();
  await expect(dialogue).toHaveCount(0);
  await expect(b.getByTestId('message-equipe')).toHaveText(/^Conflit résolu sur .{10} \(version distante appliquée\)\.$/);

  // The newer record replaced B's, B's own newer edit stayed, the added one arrived as it was.
  await ouvrirModule(b, 'module2');
  await expect(lignes(b, 'module2')).toHaveCount(4);
  for (const [nom, attendue] of [
    ['Nkounkou (appareil A)', '2'],
    ['Moukoko (appareil B)', '2'],
    ['Délégation (appareil A)', '3'],
    ['Famille Bemba', '1'],
  ] as const) {
    expect(await version(b, nom), nom).toBe(attendue);
  }
  await ouvrirModule(b, 'module5');
  await expect(lignes(b, 'module5')).toHaveCount(2);

  // The same file again: everything in it is now the same or older, and the deletion is done.
  await importer(b, second, '0 ajouté(s), 0 mis à jour, 0 supprimé(s), 0 conflit(s) à arbitrer.');
  await expect(b.getByTestId('modal-conflits-sync')).toHaveCount(0);
});

test('keeping the local version of a package conflict writes it one version above both', async () => {
  await ouvrirModule(a, 'module2');
  await renommer(a, 'Famille Bemba', 'Bemba (appareil A)');
  await ouvrirModule(b, 'module2');
  await renommer(b, 'Famille Bemba', 'Bemba (appareil B)');
  await importer(b, await exporter(a, 1), '0 ajouté(s), 0 mis à jour, 0 supprimé(s), 1 conflit(s) à arbitrer.');
  await b.getByTestId('conflit-garder-local').click();
  await expect(b.getByTestId('modal-conflits-sync')).toHaveCount(0);
  await expect(b.getByTestId('message-equipe')).toHaveText(/^Conflit résolu sur .{10} \(version locale conservée\)\.$/);
  await ouvrirModule(b, 'module2');
  expect(await version(b, 'Bemba (appareil B)')).toBe('3');
});

test('a package flooded with junk deletion markers leaves the real markers and records, and says what it set aside', async () => {
  test.setTimeout(60_000);
  type Ligne = { cle: string; valeur: unknown };
  const marqueursDe = async () =>
    (await lireBase<Ligne>(b, 'meta')).find((l) => l.cle === 'tombstones_sync')?.valeur as { id: string }[];
  const reels = await marqueursDe();
  const bemba = (await lireBase<Record<string, string>>(b, 'invites_tables')).find(
    (f) => f['nom_invite'] === 'Bemba (appareil B)',
  )!;
  const flot = Array.from({ length: 5000 }, (_, i) =>
    i % 2 === 0
      ? {
          table: 'invites_tables',
          id: `00000000-0000-4000-8000-${String(i).padStart(12, '0')}`,
          deleted_at: new Date().toISOString(),
          deleted_by: 'x',
        }
      : { table: 'invites_tables', id: { toString: i }, deleted_at: 'demain', deleted_by: 'x' },
  );
  const chemin = join(tmpdir(), `sync-flot-${Date.now()}.json`);
  writeFileSync(
    chemin,
    JSON.stringify({
      version_format: 1,
      tables: {},
      // An old deletion of a record changed here since: it stays.
      tombstones: [
        ...flot,
        { table: 'invites_tables', id: bemba['id'], deleted_at: '2026-01-01T00:00:00.000Z', deleted_by: 'x' },
      ],
    }),
  );
  await importer(
    b,
    chemin,
    '0 ajouté(s), 0 mis à jour, 0 supprimé(s), 0 conflit(s) à arbitrer. ' +
      '2500 élément(s) mal formé(s) ignoré(s) : le paquet a peut-être été modifié ou abîmé. ' +
      '1 suppression(s) reçue(s) ignorée(s) : la fiche a été modifiée ou restaurée ici après cette suppression. ' +
      "1500 suppression(s) reçue(s) au-delà de la limite ignorée(s) : le paquet en portait plus qu'un appareil n'en garde.",
  );
  expect((await marqueursDe()).slice(0, reels.length)).toEqual(reels);
  await ouvrirModule(b, 'module2');
  await expect(lignes(b, 'module2')).toHaveCount(4);
  const journal = await lireBase<Record<string, string>>(b, 'journal');
  expect(journal.filter((e) => e['action'] === 'SYNC_TOMBSTONES').map((e) => e['details'])).toContain(
    'nb=0;ajoutes=0;mis_a_jour=0;ignores=0;conflits=0;marqueurs_appliques=1000;marqueurs_ignores=1501;mal_formes=2500',
  );
});
