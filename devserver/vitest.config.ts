import { availableParallelism } from 'node:os';
import { fileURLToPath } from 'node:url';
import { defineConfig } from 'vitest/config';

export default defineConfig({
  // The tests send the page's own documents, which name the page's modules from its root.
  resolve: { alias: { '@/': fileURLToPath(new URL('../web/src/', import.meta.url)) } },
  test: {
    include: ['test/**/*.test.ts'],
    setupFiles: ['test/support/lightPasswordHashing.ts'],
    // Vitest's default of one worker per core but one leaves a two-core machine with a single
    // worker, while a test spends part of its time on sockets and its server's timers.
    maxWorkers: Math.max(2, availableParallelism() - 1),
    // Two workers on two cores make each test slower: the ceilings are for a busy machine, and
    // cost nothing when a test ends sooner.
    testTimeout: 30_000,
    hookTimeout: 30_000,
    // Each file starts servers of its own and changes no global or module of another, so the
    // files of a worker share its module graph: importing the server anew for each file cost
    // about as much as the tests themselves.
    isolate: false,
  },
});
