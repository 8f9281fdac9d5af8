// Starts the real application under WebKitWebDriver and hands back a selenium driver.
// Each test gets fresh XDG folders unless it passes the folders of an earlier start.
import { spawn } from 'node:child_process';
import { createWriteStream } from 'node:fs';
import { mkdtemp, readFile, readdir, rm } from 'node:fs/promises';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { performance } from 'node:perf_hooks';
import { after, before } from 'node:test';
import { Builder } from 'selenium-webdriver';
import './staleLookups.js';

const ROOT = resolve(import.meta.dirname, '..', '..');
export const APP_BINARY = resolve(ROOT, process.env.BUILD_DIR ?? 'build', 'tvh-admin-automation');
const SESSION_TIMEOUT_MS = 60_000;

// What each running application has printed (its page's console included), by driver, so a
// failed wait can say what the application was doing.
const outputs = new WeakMap();

/** The last `lines` lines the application behind `driver` printed. */
export function appOutputTail(driver, lines = 15) {
  const text = (outputs.get(driver) ?? []).join('');
  return text.split('\n').filter(Boolean).slice(-lines).join('\n');
}

// The build settings the automation build was made with ({idleLockMs}), written by CMake.
export async function automationSettings() {
  const file = resolve(ROOT, process.env.BUILD_DIR ?? 'build', 'automation-settings.json');
  return JSON.parse(await readFile(file, 'utf8'));
}
const DRIVER_START_TIMEOUT_MS = 20_000;

export async function freshDirs() {
  const base = await mkdtemp(join(tmpdir(), 'tvh-e2e-'));
  return {
    base,
    XDG_CONFIG_HOME: join(base, 'config'),
    XDG_DATA_HOME: join(base, 'data'),
    XDG_CACHE_HOME: join(base, 'cache'),
  };
}

export async function removeDirs(dirs) {
  await rm(dirs.base, { recursive: true, force: true, maxRetries: 5 });
}

// How long a closed window may take to end its process on a busy machine.
const APP_EXIT_TIMEOUT_MS = 30_000;

// Ends, by process id, every application instance still running with these folders.
async function killInstances(dirs, binary) {
  const left = await appProcesses(dirs, binary);
  for (const pid of left) {
    try {
      process.kill(pid, 'SIGKILL');
    } catch {
      // it ended on its own meanwhile
    }
  }
  if (left.length) await waitForExit(dirs, 10_000, binary).catch(() => undefined);
}

// Waits until no application started with these folders is running any more.
export async function waitForExit(dirs, timeoutMs = 10_000, binary = APP_BINARY) {
  const deadline = Date.now() + timeoutMs;
  while ((await appProcesses(dirs, binary)).length > 0) {
    if (Date.now() > deadline)
      throw new Error(`the application did not exit within ${timeoutMs} ms`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

function freePort() {
  return new Promise((resolvePort, reject) => {
    const server = createServer();
    server.unref();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolvePort(port));
    });
  });
}

async function waitForDriver(url, child) {
  const deadline = Date.now() + DRIVER_START_TIMEOUT_MS;
  while (Date.now() < deadline) {
    if (child.exitCode !== null) throw new Error(`WebKitWebDriver exited with ${child.exitCode}`);
    try {
      const res = await fetch(`${url}/status`);
      if (res.ok) return;
    } catch {
      // not listening yet
    }
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error('WebKitWebDriver did not start');
}

function withTimeout(promise, ms, what) {
  let timer;
  const timeout = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`${what} timed out after ${ms} ms`)), ms);
  });
  return Promise.race([promise, timeout]).finally(() => clearTimeout(timer));
}

// Returns {driver, dirs, stop, launchedAt}. `stop` ends the session (which closes the window
// and so the application), waits for the application to exit and ends the driver; it keeps the
// XDG folders unless `removeFolders` is set. `launchedAt` (performance.now()) is when the
// session, which launches the program, was asked for. Benchmarks start another program built
// for automation with `binary` and the browser name it reports.
export async function startApp({ dirs, binary = APP_BINARY, browserName = 'tvh-admin' } = {}) {
  const folders = dirs ?? (await freshDirs());
  const port = await freePort();
  const url = `http://127.0.0.1:${port}`;
  const log = [];
  const child = spawn('WebKitWebDriver', [`--port=${port}`, '--host=127.0.0.1'], {
    env: {
      ...process.env,
      XDG_CONFIG_HOME: folders.XDG_CONFIG_HOME,
      XDG_DATA_HOME: folders.XDG_DATA_HOME,
      XDG_CACHE_HOME: folders.XDG_CACHE_HOME,
    },
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  // E2E_APP_LOG names a folder that keeps each run's output, the page's console included.
  const kept = process.env.E2E_APP_LOG
    ? createWriteStream(join(process.env.E2E_APP_LOG, `app-${Date.now()}-${port}.log`))
    : null;
  const record = (d) => {
    log.push(String(d));
    kept?.write(d);
  };
  child.stdout.on('data', record);
  child.stderr.on('data', record);
  child.on('exit', () => kept?.end());
  const killDriver = () => {
    if (child.exitCode === null) child.kill('SIGTERM');
  };
  try {
    await waitForDriver(url, child);
    const launchedAt = performance.now();
    const driver = new Builder()
      .usingServer(url)
      .withCapabilities({
        browserName,
        'webkitgtk:browserOptions': { binary, args: ['--automation'] },
      })
      .build();
    const session = driver.getSession();
    session.catch(() => {}); // a late failure after the time-out must not go unhandled
    await withTimeout(session, SESSION_TIMEOUT_MS, 'creating the WebDriver session');
    outputs.set(driver, log);
    const stop = async ({ removeFolders = false } = {}) => {
      try {
        await withTimeout(driver.quit(), 20_000, 'ending the WebDriver session');
        await waitForExit(folders, APP_EXIT_TIMEOUT_MS, binary);
      } finally {
        killDriver();
        // An instance that outlives its session would go on syncing against the next test's
        // server and hold its memory: it is ended here, and the stop still reports the failure.
        await killInstances(folders, binary);
        if (removeFolders) await removeDirs(folders);
      }
    };
    return { driver, dirs: folders, stop, log, launchedAt };
  } catch (error) {
    killDriver();
    if (!dirs) await removeDirs(folders);
    error.message += `\n--- WebKitWebDriver output ---\n${log.join('')}`;
    throw error;
  }
}

// Waits until the start page has loaded and the bridge answered its check.
// A ceiling, not a wait: a loaded two-core machine (CI, several windows at once) can take a minute
// to bring a window's first page up, and a faster one ends the wait as soon as the check is done.
export async function waitForStartPage(driver, timeoutMs = 120_000) {
  await driver.wait(
    async () =>
      driver.executeScript(
        "const el = document.querySelector('[data-testid=bridge-state]');" +
          "return !!el && el.dataset.state !== 'checking';",
      ),
    timeoutMs,
    'the start page did not finish its bridge check',
  );
}

/**
 * One window for the tests of a file (or of the `describe` it is called in): started, with fresh
 * folders, before the first and stopped after the last. For tests that only read what the window
 * serves or ask the bridge, and leave nothing behind that another test reads.
 */
export function windowForTests() {
  let app = null;
  before(async () => {
    app = await startApp();
    // The first window of a busy machine is slow to come up.
    await waitForStartPage(app.driver, 120_000);
  });
  after(async () => {
    await app?.stop({ removeFolders: true });
  });
  const started = () => {
    if (!app) throw new Error('the window is not started yet');
    return app;
  };
  return {
    get driver() {
      return started().driver;
    },
    get dirs() {
      return started().dirs;
    },
  };
}

// Runs `body` (a function source taking `host` and returning a promise) in the page and
// returns {value} or {error: text}.
export async function inPage(driver, body, ...args) {
  return driver.executeAsyncScript(
    `const done = arguments[arguments.length - 1];
     const args = Array.prototype.slice.call(arguments, 0, arguments.length - 1);
     Promise.resolve()
       .then(() => (${body})(window.__TVH_HOST__, ...args))
       .then((value) => done({ value: value === undefined ? null : value }),
             (e) => done({ error: typeof e === 'string' ? e : String(e && e.message || e) }));`,
    ...args,
  );
}

// Process ids of application instances started with these folders (read from /proc, so only
// our own instances are ever matched).
export async function appProcesses(dirs, binary = APP_BINARY) {
  const found = [];
  for (const entry of await readdir('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const cmdline = await readFile(`/proc/${entry}/cmdline`, 'utf8');
      if (cmdline.split('\0')[0] !== binary) continue;
      const environ = (await readFile(`/proc/${entry}/environ`, 'utf8')).split('\0');
      if (environ.includes(`XDG_DATA_HOME=${dirs.XDG_DATA_HOME}`)) found.push(Number(entry));
    } catch {
      // the process ended while we looked
    }
  }
  return found;
}
