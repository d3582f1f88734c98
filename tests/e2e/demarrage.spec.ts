import { expect, test } from '@playwright/test';

test('the built front end starts in Chromium', async ({ page }) => {
  await page.goto('/');
  await expect(page.locator('#racine')).toContainText('VONTAR Orvanel Pro');
  await expect(page).toHaveTitle('VONTAR Orvanel Pro');
});
