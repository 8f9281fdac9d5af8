import { defineConfig } from 'vitest/config';

// The same guards as the web and server suites: a test that hangs fails, a slow machine's
// first import of a large library (the PDF reader) does not.
export default defineConfig({
  test: {
    include: ['src/**/*.test.ts'],
    environment: 'node',
    testTimeout: 30_000,
    hookTimeout: 30_000,
  },
});
