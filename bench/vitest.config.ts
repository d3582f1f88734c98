import { defineConfig } from 'vitest/config';

// Front-end benchmarks: `npm run bench`. Never part of ./test.sh.
export default defineConfig({
  test: {
    root: import.meta.dirname + '/..',
    include: [],
    benchmark: { include: ['bench/**/*.bench.ts'] },
    environment: 'node',
    setupFiles: ['frontend/testing/setup.ts'],
  },
});
