import { cpSync, existsSync } from 'node:fs';
import { resolve } from 'node:path';
import react from '@vitejs/plugin-react';
import { defineConfig, type Plugin } from 'vite';

const racine = resolve(import.meta.dirname, 'assets');
const sortie = resolve(import.meta.dirname, 'dist');

// Icons, logos and the favicon keep their site-root paths (/icones/..., /medias/logos/...)
// because the host's asset table and the icon renderer address them by those paths.
function copierFichiersStatiques(): Plugin {
  const dossiers = ['icones', 'medias', 'favicon.svg'];
  return {
    name: 'vontar-fichiers-statiques',
    apply: 'build',
    closeBundle() {
      for (const nom of dossiers) {
        const source = resolve(racine, nom);
        if (existsSync(source)) cpSync(source, resolve(sortie, nom), { recursive: true });
      }
    },
  };
}

export default defineConfig({
  root: racine,
  publicDir: false,
  base: '/',
  plugins: [react(), copierFichiersStatiques()],
  build: {
    outDir: sortie,
    emptyOutDir: true,
    assetsDir: 'assets',
    sourcemap: false,
  },
  // The PDF worker loads the engine on first use with import(), which needs module workers.
  worker: { format: 'es' },
  server: { fs: { allow: [import.meta.dirname] } },
});
