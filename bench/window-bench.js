// Start-up time and memory of the application's window against a bare web view, same run.
//
// Each program is started BENCH_WINDOW_RUNS times (default 10) through WebKitWebDriver with
// fresh folders; the start-up time runs from the session request (which launches the program)
// until the page's first element is present: the bare window's static page, the application's
// sign-in form. Then the proportional set size (PSS) of the UI process and its web and network
// processes is read from /proc: the bare window right after its load, the application after an
// administrator signed in against the local school server and BENCH_WINDOW_IDLE_MS (5,000) of
// idling. Prints medians and the ratios application / bare window.
//
// Needs Xvfb and the local school server's port (4100): run it through bench/run-startup.sh.
import { readFile, readdir } from 'node:fs/promises';
import { performance } from 'node:perf_hooks';
import { resolve } from 'node:path';
import { By, until } from 'selenium-webdriver';
import { APP_BINARY, appProcesses, startApp } from '../e2e/support/app.js';
import { startDevserver } from '../e2e/support/devserver.js';
import { goalLine } from './goal.mjs';

const ROOT = resolve(import.meta.dirname, '..');
const BARE_BINARY = resolve(ROOT, process.env.BUILD_DIR ?? 'build', 'bench', 'bare_window');
const RUNS = Number(process.env.BENCH_WINDOW_RUNS ?? 10);
const IDLE_MS = Number(process.env.BENCH_WINDOW_IDLE_MS ?? 5_000);
const ADMIN = { email: 'bench@school.test', password: 'benchpass1', name: 'Bench School' };

if (!Number.isInteger(RUNS) || RUNS < 1) {
  console.error(`BENCH_WINDOW_RUNS must be a whole number above 0, not "${RUNS}"`);
  process.exit(2);
}
if (!Number.isInteger(IDLE_MS) || IDLE_MS < 0) {
  console.error(`BENCH_WINDOW_IDLE_MS must be a whole number of ms, not "${IDLE_MS}"`);
  process.exit(2);
}

// ---- process memory ------------------------------------------------------------------------

async function children() {
  const byParent = new Map();
  for (const entry of await readdir('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = await readFile(`/proc/${entry}/stat`, 'utf8');
      // The command name is in parentheses and may itself hold spaces or parentheses.
      const rest = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const parent = Number(rest[1]);
      if (!byParent.has(parent)) byParent.set(parent, []);
      byParent.get(parent).push(Number(entry));
    } catch {
      // the process ended while we looked
    }
  }
  return byParent;
}

async function pssKiB(pid) {
  const rollup = await readFile(`/proc/${pid}/smaps_rollup`, 'utf8');
  const found = /^Pss:\s+(\d+) kB$/m.exec(rollup);
  if (!found) throw new Error(`no Pss line for process ${pid}`);
  return Number(found[1]);
}

function kindOf(comm) {
  if (comm.startsWith('WebKitWebProces')) return 'web';
  if (comm.startsWith('WebKitNetworkPr')) return 'network';
  return 'other';
}

// PSS in KiB of the UI process, its web processes and its network process (and anything else
// it started, such as a sandbox helper, counted under "other").
async function memoryOf(uiPid) {
  const byParent = await children();
  const totals = { ui: await pssKiB(uiPid), web: 0, network: 0, other: 0 };
  const queue = [...(byParent.get(uiPid) ?? [])];
  while (queue.length > 0) {
    const pid = queue.shift();
    queue.push(...(byParent.get(pid) ?? []));
    try {
      const comm = (await readFile(`/proc/${pid}/comm`, 'utf8')).trim();
      totals[kindOf(comm)] += await pssKiB(pid);
    } catch {
      // the process ended while we looked
    }
  }
  if (totals.web === 0) throw new Error(`process ${uiPid} has no web process`);
  totals.total = totals.ui + totals.web + totals.network + totals.other;
  return totals;
}

async function uiProcess(app, binary) {
  const pids = await appProcesses(app.dirs, binary);
  if (pids.length !== 1) throw new Error(`expected one ${binary} process, found ${pids.length}`);
  return pids[0];
}

// ---- the two programs ----------------------------------------------------------------------

async function bareRun() {
  const app = await startApp({ binary: BARE_BINARY, browserName: 'bare-window' });
  try {
    await app.driver.wait(until.elementLocated(By.css('#ready')), 30_000, 'the static page');
    const startMs = performance.now() - app.launchedAt;
    return { startMs, memory: await memoryOf(await uiProcess(app, BARE_BINARY)) };
  } finally {
    await app.stop({ removeFolders: true });
  }
}

async function field(driver, label) {
  const text = JSON.stringify(label);
  return driver.findElement(
    By.xpath(
      `//input[@id = //label[normalize-space(.)=${text}]/@for] | //label[span[normalize-space(.)=${text}]]//input`,
    ),
  );
}

async function appRun() {
  const app = await startApp();
  const { driver } = app;
  try {
    // A fresh computer opens on the sign-in form.
    const signIn = await driver.wait(
      until.elementLocated(By.xpath("//form[.//input[@type='password']]")),
      60_000,
      'the sign-in form',
    );
    const startMs = performance.now() - app.launchedAt;
    await (await field(driver, 'Email')).sendKeys(ADMIN.email);
    await (await field(driver, 'Password')).sendKeys(ADMIN.password);
    await signIn.findElement(By.xpath(".//button[normalize-space()='Sign in']")).click();
    await driver.wait(
      async () => (await driver.executeScript('return location.pathname;')) === '/admin',
      120_000,
      'the sign-in did not reach the administrator area',
    );
    if (IDLE_MS > 0) await driver.sleep(IDLE_MS);
    return { startMs, memory: await memoryOf(await uiProcess(app, APP_BINARY)) };
  } finally {
    await app.stop({ removeFolders: true });
  }
}

// ---- report --------------------------------------------------------------------------------

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};

const mib = (kib) => `${(kib / 1024).toFixed(1)} MiB`;

function report(bare, app) {
  const line = (label, b, a, unit) =>
    console.log(
      `${label.padEnd(22)} bare ${unit(b).padStart(10)}   app ${unit(a).padStart(10)}   ratio ${(a / b).toFixed(2)}`,
    );
  const bareStart = median(bare.map((r) => r.startMs));
  const appStart = median(app.map((r) => r.startMs));
  console.log(`window start-up and memory, median of ${RUNS} starts each`);
  line('start-up (first elem.)', bareStart, appStart, (ms) => `${ms.toFixed(0)} ms`);
  for (const part of ['ui', 'web', 'network', 'total']) {
    const label = {
      ui: 'PSS UI process',
      web: 'PSS web process',
      network: 'PSS network process',
      total: 'PSS all processes',
    }[part];
    line(
      label,
      median(bare.map((r) => r.memory[part])),
      median(app.map((r) => r.memory[part])),
      mib,
    );
  }
  const other = median(app.map((r) => r.memory.other)) + median(bare.map((r) => r.memory.other));
  if (other > 0) console.log(`(helpers such as a sandbox counted in the total: ${mib(other)})`);
  console.log(
    goalLine(
      'start-up to the first element, against a bare web view',
      'in window',
      appStart / bareStart,
      1.5,
      `application ${appStart.toFixed(0)} ms, bare web view ${bareStart.toFixed(0)} ms (median of ${RUNS})`,
    ),
  );
}

const server = await startDevserver();
try {
  await server.seed({ school: ADMIN });
  const bare = [];
  const app = [];
  // Alternating, so a machine that gets busier half-way weighs on both alike.
  for (let i = 0; i < RUNS; i++) {
    bare.push(await bareRun());
    app.push(await appRun());
    process.stderr.write(`start ${i + 1} of ${RUNS} done\n`);
  }
  report(bare, app);
} finally {
  await server.stop();
}
