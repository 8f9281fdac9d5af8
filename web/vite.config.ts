import { readFileSync } from 'node:fs';
import { availableParallelism } from 'node:os';
import { defineConfig } from 'vitest/config';

// The version the page shows is the application's own, set once in the native project (the
// updater compares the same number).
function applicationVersion(): string {
  const cmake = readFileSync(new URL('../native/CMakeLists.txt', import.meta.url), 'utf8');
  const found = /project\(\s*\S+\s+VERSION\s+([0-9][0-9.]*)/.exec(cmake);
  if (!found) throw new Error('native/CMakeLists.txt names no project version');
  return found[1];
}

// The page is served from memory by the native host under tvh://localhost; the build output
// (web/dist) is compiled into the application by the native build.
export default defineConfig({
  base: '/',
  esbuild: { jsx: 'automatic' },
  define: { __APP_VERSION__: JSON.stringify(applicationVersion()) },
  build: {
    outDir: 'dist',
    emptyOutDir: true,
    assetsDir: 'static',
    sourcemap: false,
    manifest: 'asset-manifest.json',
  },
  test: {
    include: ['src/**/*.test.{ts,tsx}', 'test/**/*.test.{ts,tsx}'],
    environment: 'node',
    setupFiles: ['test/setup/asyncTimeout.ts'],
    // A test spends much of its time waiting on its sqlbridge and devserver processes, so one
    // worker per core but one (Vitest's default) leaves a two-core machine half idle.
    maxWorkers: Math.max(2, availableParallelism() - 1),
    testTimeout: 30_000,
    hookTimeout: 60_000,
    passWithNoTests: false,
  },
});
