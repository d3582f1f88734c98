import { defineConfig } from '@playwright/test';
import configuration from '../../playwright.config';

// Store benchmarks in Debian's Chromium: `npm run bench:chromium`. The page is served on a
// port of a private network namespace, so it never meets the host's fixed port.
export default defineConfig({
  workers: 1,
  testDir: import.meta.dirname,
  testMatch: '*.bench.spec.ts',
  outputDir: '../../test-results/bench-chromium',
  reporter: [['list']],
  timeout: 600_000,
  use: { baseURL: 'http://127.0.0.1:47901', launchOptions: configuration.use?.launchOptions },
  webServer: {
    command: 'npx vite preview --config bench/chromium/vite.config.ts',
    cwd: '../..',
    url: 'http://127.0.0.1:47901/',
    reuseExistingServer: false,
  },
});
