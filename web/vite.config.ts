import { readdirSync, readFileSync } from 'node:fs';
import { availableParallelism } from 'node:os';
import { fileURLToPath } from 'node:url';
import type { Plugin } from 'vite';
import { defineConfig } from 'vitest/config';
import { TEXT_FACE_FILES, TEXT_FACE_PACKAGE } from '../common/src/pdf/textFaces';

// The version the page shows is the application's own, set once in the native project (the
// updater compares the same number).
function applicationVersion(): string {
  const cmake = readFileSync(new URL('../native/CMakeLists.txt', import.meta.url), 'utf8');
  const found = /project\(\s*\S+\s+VERSION\s+([0-9][0-9.]*)/.exec(cmake);
  if (!found) throw new Error('native/CMakeLists.txt names no project version');
  return found[1];
}

// The PDF faces, read at build time from the Debian packages that carry them (scripts/setup
// installs both) into modules of their own, each loaded only when a PDF needs it: the text face
// every PDF sets its text in (common/src/pdf/textFaces.ts), and the marked script's DejaVu Sans.
// The page never fetches a font at run time.
const PDF_FONT_MODULES: Record<string, { package: string; files: Record<string, string> }> = {
  'virtual:pdf-text-faces': { package: TEXT_FACE_PACKAGE, files: TEXT_FACE_FILES },
  'virtual:pdf-fonts': {
    package: 'fonts-dejavu-core',
    files: {
      regular: '/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf',
      bold: '/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf',
    },
  },
};

function pdfFonts(): Plugin {
  const byResolved = new Map(Object.entries(PDF_FONT_MODULES).map(([id, m]) => [`\0${id}`, m]));
  return {
    name: 'tvh-pdf-fonts',
    resolveId: (source) => (Object.hasOwn(PDF_FONT_MODULES, source) ? `\0${source}` : null),
    load(id) {
      const fonts = byResolved.get(id);
      if (!fonts) return null;
      const lines = Object.entries(fonts.files).map(([name, file]) => {
        let bytes: Buffer;
        try {
          bytes = readFileSync(file);
        } catch {
          throw new Error(
            `${file} is missing: install the Debian package ${fonts.package} (scripts/setup does).`,
          );
        }
        return `export const ${name} = ${JSON.stringify(bytes.toString('base64'))};`;
      });
      return lines.join('\n');
    },
  };
}

const TEST_FILES = ['src/**/*.test.{ts,tsx}', 'test/**/*.test.{ts,tsx}'];

// Files that never share their worker's modules:
// - a module mock replaces the module for every file that later runs in the same worker;
// - Vitest's own page environment (jsdom) is made anew for each file, while modules kept from an
//   earlier file still hold that file's window and document (React, portals, the toast layer).
//   Page files name the `page` environment instead (test/environments/page.ts), whose one window
//   lives as long as its worker;
// - a file that makes a jsdom window itself: jsdom takes its list of the language's globals from
//   the worker's global scope when it is first loaded, and a library an earlier file loaded may
//   have added one there (an `Iterator` stand-in) that a fresh window then lacks.
const ISOLATING = [
  /\bvi\.(?:do)?mock\(/,
  /@vitest-environment\s+jsdom\b/,
  /from '(?:jsdom|\.\/page)'/,
];
const PAGE = /@vitest-environment\s+page\b/;

function testFiles(): { path: string; text: string }[] {
  return ['src', 'test'].flatMap((dir) => {
    const base = new URL(`${dir}/`, import.meta.url);
    return readdirSync(base, { recursive: true, encoding: 'utf8' })
      .filter((file) => /\.test\.tsx?$/.test(file))
      .map((file) => ({ path: `${dir}/${file}`, text: readFileSync(new URL(file, base), 'utf8') }));
  });
}

const FILES = testFiles();
const ISOLATED_FILES = FILES.filter(({ text }) => ISOLATING.some((rule) => rule.test(text))).map(
  ({ path }) => path,
);
const PAGE_FILES = FILES.filter(
  ({ path, text }) => PAGE.test(text) && !ISOLATED_FILES.includes(path),
).map(({ path }) => path);

// `@vitest-environment page` names an environment package; this one is the project's own.
function testEnvironments(): Plugin {
  const page = fileURLToPath(new URL('test/environments/page.ts', import.meta.url));
  return {
    name: 'tvh-test-environments',
    resolveId: (source) => (source === 'vitest-environment-page' ? page : null),
  };
}

// The page is served from memory by the native host under tvh://localhost; the build output
// (web/dist) is compiled into the application by the native build.
export default defineConfig({
  base: '/',
  // `@/` names web/src (as in tsconfig.json), so a module deep in a feature imports a shared one
  // by where it lives rather than by how many folders to climb.
  resolve: {
    alias: [
      { find: /^@\//, replacement: `${fileURLToPath(new URL('src', import.meta.url))}/` },
      { find: /^@test\//, replacement: `${fileURLToPath(new URL('test', import.meta.url))}/` },
    ],
  },
  esbuild: { jsx: 'automatic' },
  plugins: [pdfFonts(), testEnvironments()],
  define: { __APP_VERSION__: JSON.stringify(applicationVersion()) },
  // Workers that read user files load their readers on first use, which needs module chunks.
  worker: { format: 'es' },
  build: {
    outDir: 'dist',
    emptyOutDir: true,
    assetsDir: 'static',
    sourcemap: false,
    manifest: 'asset-manifest.json',
  },
  test: {
    environment: 'node',
    setupFiles: ['test/setup/asyncTimeout.ts'],
    // A test spends much of its time waiting on its sqlbridge and devserver processes, so one
    // worker per core but one (Vitest's default) leaves a two-core machine half idle.
    maxWorkers: Math.max(2, availableParallelism() - 1),
    testTimeout: 30_000,
    hookTimeout: 60_000,
    passWithNoTests: false,
    // Starting a fresh module graph for every file costs about as much as the tests themselves,
    // so the files run in Node share their worker's modules with the files run before them, and
    // so do the page files, which also share one window per worker. Vitest keeps or replaces
    // worker processes for all projects of a run at once, so these two projects are run
    // together with `--no-isolate` (package.json) and the isolated one on its own, with a new
    // process for each file.
    projects: [
      {
        extends: true,
        test: { name: 'isolated', include: ISOLATED_FILES, isolate: true },
      },
      {
        extends: true,
        test: {
          name: 'shared',
          include: TEST_FILES,
          exclude: [...ISOLATED_FILES, ...PAGE_FILES],
          isolate: false,
          setupFiles: ['test/setup/sharedWorker.ts'],
        },
      },
      {
        extends: true,
        test: {
          name: 'page',
          include: PAGE_FILES,
          environment: 'page',
          isolate: false,
          setupFiles: ['test/setup/sharedWorker.ts', 'test/setup/pageWorker.ts'],
        },
      },
    ],
  },
});
