import { expect, test } from '@playwright/test';

type Mesure = Record<string, number>;
declare const bancStockage: Record<
  'mesurerEcriture' | 'mesurerVerification' | 'mesurerComptes' | 'mesurerOuverture' | 'mesurerSauvegarde' | 'mesurerInstantane',
  () => Promise<Mesure>
>;

const afficher = (titre: string, mesure: Mesure) =>
  console.log(
    `${titre}\n${Object.entries(mesure)
      .map(([cle, v]) => `  ${cle.padEnd(40)} ${v.toFixed(3)}`)
      .join('\n')}`,
  );

test('store costs in Chromium', async ({ page }) => {
  await page.goto('/');
  await page.waitForFunction(() => 'bancStockage' in globalThis);
  for (const [titre, nom] of [
    ['Save: enregistrerFiche against a raw read-write transaction (ms per save)', 'mesurerEcriture'],
    ['Journal of 20,000 entries: verifierJournal against hashing the chain in memory (ms)', 'mesurerVerification'],
    ['Counts over 20,000 records, a tenth in training (ms)', 'mesurerComptes'],
    ['Opening a module of 20,000 guests: the read, then the list rules (ms)', 'mesurerOuverture'],
    [
      'Encrypted backup of 20,000 records, on the page and in the worker: times, longest tasks (ms), sizes (bytes)',
      'mesurerSauvegarde',
    ],
    ["Owner's snapshot of 20,000 records, on the page and in the worker: times, longest tasks (ms), size", 'mesurerInstantane'],
  ] as const) {
    // BANC=mesurerEcriture (for instance) runs one measure only.
    if (process.env.BANC && process.env.BANC !== nom) continue;
    const mesure = await page.evaluate((n) => bancStockage[n](), nom);
    expect(Object.values(mesure).every(Number.isFinite)).toBe(true);
    afficher(titre, mesure);
  }
});
