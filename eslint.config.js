// Lint of the front end, its end-to-end tests and benchmarks. Besides the usual TypeScript and
// React hooks rules it enforces the folder layers: a folder imports only from itself and the
// folders below it, and no production file imports the test helpers.
import js from '@eslint/js';
import reactHooks from 'eslint-plugin-react-hooks';
import globals from 'globals';
import tseslint from 'typescript-eslint';

// Bottom to top. A folder may import from the folders listed before it, never after.
const COUCHES = [
  ['model', 'host'],
  ['store'],
  ['ui'],
  ['documents'],
  ['accounts'],
  ['sharing'],
  ['workspace'],
  ['training'],
  ['shell'],
];

function interdits(dossiers) {
  return dossiers.map((dossier) => ({
    group: [`**/${dossier}`, `**/${dossier}/**`],
    message: `Couche interdite : « ${dossier}/ » est au-dessus de ce dossier (voir le README, « Layers »).`,
  }));
}

const TESTS = ['frontend/**/*.test.ts', 'frontend/**/*.test.tsx', 'frontend/testing/**'];

const couches = COUCHES.flatMap((niveau, index) => {
  const plusHaut = COUCHES.slice(index + 1).flat();
  // Folders of the same level do not import each other either.
  return niveau.flatMap((dossier) => {
    const voisins = niveau.filter((autre) => autre !== dossier);
    const fichiers = [`frontend/${dossier}/**/*.{ts,tsx}`];
    return [
      {
        files: fichiers,
        ignores: TESTS,
        rules: { 'no-restricted-imports': ['error', { patterns: interdits([...plusHaut, ...voisins, 'testing']) }] },
      },
      {
        files: fichiers.map((f) => f.replace('/**/*.{ts,tsx}', '/**/*.test.{ts,tsx}')),
        rules: { 'no-restricted-imports': ['error', { patterns: interdits([...plusHaut, ...voisins]) }] },
      },
    ];
  });
});

export default tseslint.config(
  { ignores: ['dist/**', 'build/**', 'node_modules/**', 'test-results/**'] },
  js.configs.recommended,
  ...tseslint.configs.recommended,
  {
    files: ['**/*.{js,mjs}'],
    languageOptions: { globals: { ...globals.browser, ...globals.node } },
  },
  {
    files: ['**/*.{ts,tsx}'],
    languageOptions: { globals: { ...globals.browser, ...globals.node } },
    plugins: { 'react-hooks': reactHooks },
    rules: {
      ...reactHooks.configs.recommended.rules,
      // Cards and the shell copy stored preferences into their state when the source changes;
      // that is the intended pattern here, not a cascade.
      'react-hooks/set-state-in-effect': 'off',
      '@typescript-eslint/no-unused-vars': ['error', { argsIgnorePattern: '^_', varsIgnorePattern: '^_' }],
    },
  },
  ...couches,
);
