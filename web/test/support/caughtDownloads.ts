// What a page hands over on its way out (a file for the downloads tray, a document for a PDF
// builder), caught where the page calls it. A worker keeps its modules from one test file to the
// next, so a function is replaced only from the file's first test to its end, and the real one
// answers again for whatever file runs after it.
import { afterAll, beforeAll, beforeEach, vi, type MockInstance } from 'vitest';
import * as downloads from '../../src/ui/downloads';
import type { EnqueueRequest } from '../../src/ui/downloads';

type AnyFunction = (...args: never[]) => unknown;
type FunctionName<M> = { [K in keyof M]: M[K] extends AnyFunction ? K : never }[keyof M] & string;

/**
 * Puts `replace(real)` in the place of the module's export `name` for the file's tests. Pages
 * import the function by name, and each call reads it from the module again, so they reach the
 * replacement. A test that calls `vi.restoreAllMocks()` puts the real one back for the rest of
 * its file.
 */
export function replaceForTheFile<M extends object, K extends FunctionName<M>>(
  module: M,
  name: K,
  replace: (real: M[K]) => M[K],
): void {
  type Export = (...args: unknown[]) => unknown;
  let spy: MockInstance<Export> | undefined;
  beforeAll(() => {
    const exports = module as unknown as Record<string, Export>;
    const real = exports[name] as unknown as M[K];
    spy = vi.spyOn(exports, name).mockImplementation(replace(real) as unknown as Export);
  });
  afterAll(() => {
    spy?.mockRestore();
    const exports = module as unknown as Record<string, unknown>;
    if (spy && vi.isMockFunction(exports[name])) {
      throw new Error(`${name} is still replaced after its test file ended`);
    }
  });
}

/**
 * The requests the file's pages queue in the downloads tray, kept here instead (nothing is saved),
 * emptied before each test.
 */
export function catchDownloads(): EnqueueRequest[] {
  const queued: EnqueueRequest[] = [];
  replaceForTheFile(downloads, 'enqueueDownload', () => (request) => {
    queued.push(request);
    return `d${queued.length}`;
  });
  // A caught file counts as saved at once, unless the test holds the saves (`holdSaves`).
  replaceForTheFile(
    downloads,
    'whenDownloadSettles',
    () => () =>
      saves.held
        ? new Promise((resolve) => saves.waiting.push(resolve))
        : Promise.resolve('completed'),
  );
  beforeEach(() => {
    queued.length = 0;
    saves.held = false;
    saves.waiting.length = 0;
  });
  return queued;
}

type Settled = Awaited<ReturnType<typeof downloads.whenDownloadSettles>>;
const saves = { held: false, waiting: [] as Array<(status: Settled) => void> };

/**
 * Until `endSaves`, the caught files of this test are not saved yet: a save dialog that still
 * waits for a file name. `endSaves` ends each as given (saved, cancelled or failed).
 */
export function holdSaves(): { endSaves(status: Settled): void } {
  saves.held = true;
  return {
    endSaves(status) {
      for (const resolve of saves.waiting.splice(0)) resolve(status);
    },
  };
}
