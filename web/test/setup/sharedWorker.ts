import { afterAll, vi } from 'vitest';

// Files in the shared project run one after another in the same worker and module graph, so
// what one file changes on the globals or on a module's functions must not reach the next.
afterAll(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
  vi.unstubAllEnvs();
  vi.restoreAllMocks();
});
