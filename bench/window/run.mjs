// The in-window measurements: starts the automation build as the end-to-end tests do, runs the
// bundled page benchmark inside its web view, then the bare window's message echo, and prints
// both next to each other. Run through bench/run-inwindow.sh (a display, a private network).
import { spawnSync } from 'node:child_process';
import { readFile } from 'node:fs/promises';
import { resolve } from 'node:path';
import { startApp, waitForStartPage } from '../../e2e/support/app.js';
import { goalLine } from '../goal.mjs';

const ROOT = resolve(import.meta.dirname, '..', '..');
const BUILD = resolve(ROOT, process.env.BUILD_DIR ?? 'build');
const sizes = {
  batches: Number(process.env.BENCH_BATCHES ?? 41),
  rows: Number(process.env.BENCH_ROWS ?? 100_000),
  reads: Number(process.env.BENCH_READS ?? 100),
  roundTrips: Number(process.env.BENCH_ROUND_TRIPS ?? 2_000),
};

const bundle = await readFile(process.argv[2], 'utf8');
const app = await startApp();
let figures;
try {
  await waitForStartPage(app.driver);
  await app.driver.manage().setTimeouts({ script: 900_000 });
  const outcome = await app.driver.executeAsyncScript(
    `const done = arguments[arguments.length - 1];
     ${bundle}
     window.__TVH_PAGE_BENCH__(arguments[0]).then(
       (value) => done({ value }),
       (e) => done({ error: String((e && e.message) || e) }));`,
    sizes,
  );
  if (outcome.error) throw new Error(`the page benchmark failed: ${outcome.error}`);
  figures = outcome.value;
} finally {
  await app.stop({ removeFolders: true });
}

const echo = spawnSync(
  resolve(BUILD, 'bench', 'bare_window'),
  ['--echo', String(sizes.roundTrips)],
  { encoding: 'utf8', timeout: 180_000 },
);
if (echo.status !== 0) throw new Error(`bare_window --echo failed: ${echo.stderr}`);
const bare = JSON.parse(echo.stdout.trim().split('\n').pop()).msPerRoundTrip;

const ms = (x) => `${x.toFixed(3)} ms`;
const line = (label, sides, ratio, bound) =>
  console.log(goalLine(label, 'in window', ratio, bound, sides));
const f = figures;
line(
  'encrypted writes, a page of 50',
  `encrypted ${ms(f.encrypted)}/page, plain ${ms(f.plain)}/page`,
  f.encrypted / f.plain,
  1.5,
);
// Not a goal: what the same stored rows cost written straight, so the line above reads against
// what its rows' size takes alone.
console.log(
  `encrypted writes, the stored rows written straight: envelope rows ${ms(f.encryptedRowsStraight)}/page, plain rows ${ms(f.plainRowsStraight)}/page, ratio ${(f.encryptedRowsStraight / f.plainRowsStraight).toFixed(2)}`,
);
line(
  `lists, first page of 50 of ${sizes.rows}`,
  `page ${ms(f.firstPage)}, 50 by key ${ms(f.byKey)}`,
  f.firstPage / f.byKey,
  3,
);
line(
  'bridge, one-row query vs empty command',
  `query ${ms(f.oneRow)}, empty command ${ms(f.empty)}`,
  f.oneRow / f.empty,
  1.5,
);
line(
  'bridge, empty command vs bare WebKit echo',
  `empty command ${ms(f.empty)}, bare echo ${ms(bare)}`,
  f.empty / bare,
  1.5,
);
line(
  'bridge, empty command while a CSS animation runs vs none',
  `animated ${ms(f.emptyAnimated)}, still ${ms(f.emptyStill)}`,
  f.emptyAnimated / f.emptyStill,
  1.5,
);
line(
  'bridge, one-row query while a CSS animation runs vs none',
  `animated ${ms(f.queryAnimated)}, still ${ms(f.queryStill)}`,
  f.queryAnimated / f.queryStill,
  1.5,
);
