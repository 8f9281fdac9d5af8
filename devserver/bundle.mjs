// The local school server as the test harnesses start it: one JavaScript file bundled from its
// sources, made again whenever one of them has changed since. Compiling the TypeScript at every
// start (tsx) costs over two seconds of processor time per server, and the web and window suites
// start dozens of servers, many of them side by side on two processors.
import { execFile } from 'node:child_process';
import { mkdir, readFile, rename, rm, stat, writeFile } from 'node:fs/promises';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { promisify } from 'node:util';

// From the file's own path: under a test's page environment `URL` is the page's.
const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), '..');
// Under node_modules, so the packages the bundle leaves out are found from where it lies.
const OUT_DIR = join(ROOT, 'node_modules', '.cache', 'tvh-devserver');
const BUNDLE = join(OUT_DIR, 'main.mjs');
const INPUTS = join(OUT_DIR, 'inputs.json');
// Entry points, each bundled to a file of its own name in OUT_DIR. The lesson-file reader and
// the password checks run on worker threads, which load them by file name beside the server's
// bundle.
const ENTRIES = {
  main: 'devserver/src/main.ts',
  lessonFileWorker: 'devserver/src/transport/lessonFileWorker.ts',
  passwordWorker: 'devserver/src/auth/passwordWorker.ts',
};
const OUTPUTS = Object.keys(ENTRIES).map((name) => join(OUT_DIR, `${name}.mjs`));

// The workspace package the page shares with the server is TypeScript source, which Node cannot
// load: it goes into the bundle, while every other package stays outside.
const COMMON = /^@tvh\/common\/(.+)$/;
const bundleCommon = {
  name: 'tvh-common',
  setup(build) {
    build.onResolve({ filter: COMMON }, ({ path }) => ({
      path: join(ROOT, 'common', 'src', `${COMMON.exec(path)[1]}.ts`),
    }));
  },
};

/** Whether the bundle was made after every file it was made from last changed. */
async function isCurrent() {
  try {
    const { started, inputs } = JSON.parse(await readFile(INPUTS, 'utf8'));
    await Promise.all(OUTPUTS.map((f) => stat(f)));
    const times = await Promise.all(inputs.map(async (f) => (await stat(join(ROOT, f))).mtimeMs));
    return times.every((t) => t < started);
  } catch {
    return false;
  }
}

async function make() {
  const { build } = await import('esbuild');
  await mkdir(OUT_DIR, { recursive: true });
  // Written aside and renamed into place: servers started meanwhile, or another harness making
  // the same bundle at once, only ever read whole files.
  const aside = join(OUT_DIR, `build.${process.pid}.${Date.now()}`);
  const started = Date.now();
  const result = await build({
    absWorkingDir: ROOT,
    entryPoints: ENTRIES,
    bundle: true,
    platform: 'node',
    format: 'esm',
    target: 'node20',
    packages: 'external',
    plugins: [bundleCommon],
    sourcemap: 'inline',
    metafile: true,
    outdir: aside,
    outExtension: { '.js': '.mjs' },
    logLevel: 'warning',
  });
  const inputs = Object.keys(result.metafile.inputs).filter((f) => !f.startsWith('node_modules/'));
  await writeFile(`${INPUTS}.${process.pid}`, JSON.stringify({ started, inputs }));
  // The server's bundle last: a server started from it finds its worker already in place.
  for (const name of Object.keys(ENTRIES).reverse())
    await rename(join(aside, `${name}.mjs`), join(OUT_DIR, `${name}.mjs`));
  await rm(aside, { recursive: true, force: true });
  await rename(`${INPUTS}.${process.pid}`, INPUTS);
}

/**
 * The command that starts the server with the given arguments, its bundle made first if need be.
 * Source maps are on, so a failure's stack names the source files.
 */
export async function devserverCommand(args) {
  // Made by a process of its own: esbuild refuses to load under a test's page environment.
  if (!(await isCurrent()))
    await promisify(execFile)(process.execPath, [fileURLToPath(import.meta.url)]);
  return { command: process.execPath, args: ['--enable-source-maps', BUNDLE, ...args] };
}

// Run as a program, it makes the bundle.
if (process.argv[1] && import.meta.url === pathToFileURL(resolve(process.argv[1])).href)
  await make();
