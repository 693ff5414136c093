import { defineConfig } from 'vitest/config';

// End-to-end suites drive real programs and browsers: one file at a time, generous limits.
export default defineConfig({
  test: {
    include: ['e2e/**/*.test.ts'],
    fileParallelism: false,
    testTimeout: 60000,
    hookTimeout: 60000,
  },
});
