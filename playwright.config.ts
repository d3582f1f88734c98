import { defineConfig } from '@playwright/test';

// Debian's Chromium, never a downloaded browser. The flags keep it quiet on a machine without
// Internet access.
export default defineConfig({
  // One host serves every test: its port is fixed.
  workers: 1,
  testDir: 'tests/e2e',
  outputDir: 'test-results',
  reporter: [['list']],
  timeout: 30_000,
  use: {
    baseURL: 'http://127.0.0.1:47819',
    launchOptions: {
      executablePath: '/usr/bin/chromium',
      args: [
        '--no-sandbox',
        '--disable-gpu',
        '--disable-quic',
        '--no-first-run',
        '--disable-background-networking',
        '--disable-component-update',
        '--disable-sync',
      ],
    },
  },
  // The real host in browser mode (built by scripts/build.sh), with a throw-away profile. Its
  // sharing server answers only address literals and the made-up host name the sharing tests
  // give collaborators' browsers.
  webServer: {
    command: 'tests/e2e/hote-navigateur.sh',
    env: { VONTAR_NOMS_HOTE_PARTAGE: 'equipe.vontar.test' },
    url: 'http://127.0.0.1:47819/',
    reuseExistingServer: false,
  },
});
