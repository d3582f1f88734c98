// Opens the address the Windows host printed in Debian's Chromium, waits for the first-start
// assistant and, when a path is given, saves a screenshot of it.
//   node tests/windows/first_start.mjs <address with its key> [screenshot.png]
import { chromium } from '@playwright/test';

const [adresse, capture] = process.argv.slice(2);
const navigateur = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox', '--disable-gpu'] });
try {
  const page = await navigateur.newPage({ viewport: { width: 1200, height: 800 } });
  await page.goto(adresse);
  await page.getByRole('button', { name: 'Configurer ma structure' }).waitFor({ timeout: 30_000 });
  if (capture) await page.screenshot({ path: capture });
  console.log('first-start assistant shown');
} finally {
  await navigateur.close();
}
