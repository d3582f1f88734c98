import { resolve } from 'node:path';
import { defineConfig } from 'vite';

// The store benchmark page: the real store modules bundled as the application bundles them,
// served by `vite preview` inside a private network namespace (see playwright.config.ts).
export default defineConfig({
  root: import.meta.dirname,
  publicDir: false,
  base: '/',
  build: {
    outDir: resolve(import.meta.dirname, '../../build/bench-chromium'),
    emptyOutDir: true,
    sourcemap: false,
  },
  // The backup and snapshot workers are module workers, as in the application.
  worker: { format: 'es' },
  preview: { host: '127.0.0.1', port: 47_901, strictPort: true },
});
