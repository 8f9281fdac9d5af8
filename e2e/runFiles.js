// Runs the end-to-end test files side by side, each through scripts/e2e-file in a network
// namespace of its own (its devserver keeps the fixed port 4100 to itself) with its own display
// and session bus. Each file's output is kept and printed whole, under its name, when the file
// ends; the last line counts the tests: "N passed, N failed".
//
// Usage: node e2e/runFiles.js [test files…]   (default: every e2e/tests/*.test.js)
// E2E_JOBS sets how many files run at once (default: half the cores, but two on two or three).
import { spawn, spawnSync } from 'node:child_process';
import { mkdtemp, readFile, readdir, rm, stat, writeFile } from 'node:fs/promises';
import { availableParallelism, tmpdir } from 'node:os';
import { join, relative, resolve } from 'node:path';
import { performance } from 'node:perf_hooks';
import { digestLines, tapFailures } from '../scripts/failureDigest.mjs';

const ROOT = resolve(import.meta.dirname, '..');
const FILE_RUNNER = join(ROOT, 'scripts', 'e2e-file');
// How long each file took last time on this machine: the longest start first, so the run does
// not end on one long file started last.
const DURATIONS = join(ROOT, process.env.BUILD_DIR ?? 'build', 'e2e-durations.json');

/**
 * The prefix that gives a command a network of its own with its loopback up (scripts/e2e-file
 * brings it up), or null when none can be had here.
 */
function isolation() {
  for (const prefix of [
    ['unshare', '-n'],
    ['unshare', '-rn'],
  ]) {
    const probe = spawnSync(prefix[0], [...prefix.slice(1), 'ip', 'link', 'set', 'lo', 'up'], {
      stdio: 'ignore',
    });
    if (probe.status === 0) return prefix;
  }
  return null;
}

function jobsWanted() {
  const given = process.env.E2E_JOBS;
  if (given !== undefined) {
    const n = Number(given);
    if (!Number.isInteger(n) || n < 1)
      throw new Error(`E2E_JOBS must be a whole number ≥ 1, not "${given}"`);
    return n;
  }
  return defaultJobs(availableParallelism());
}

/**
 * Files at once when E2E_JOBS is unset: half the cores, but two on two or three cores. A file
 * spends most of its time waiting on its server, its timers and the window's renders, so on two
 * cores a second file at once ends the run about a third sooner; one core keeps one file.
 */
function defaultJobs(cores) {
  return cores < 2 ? 1 : Math.max(2, Math.floor(cores / 2));
}

async function testFiles(args) {
  if (args.length) return args.map((f) => resolve(f));
  const dir = join(ROOT, 'e2e', 'tests');
  return (await readdir(dir))
    .filter((f) => f.endsWith('.test.js'))
    .sort()
    .map((f) => join(dir, f));
}

async function readDurations() {
  try {
    return JSON.parse(await readFile(DURATIONS, 'utf8'));
  } catch {
    return {};
  }
}

/** Longest first: by last run's time where known, else by the file's size. */
async function longestFirst(files, durations) {
  const weighed = await Promise.all(
    files.map(async (file) => {
      const name = relative(ROOT, file);
      return { file, weight: durations[name] ?? (await stat(file)).size / 100 };
    }),
  );
  return weighed.sort((a, b) => b.weight - a.weight).map((w) => w.file);
}

/** The counts of a TAP report's closing lines; null when the file ended before writing them. */
export function tapCounts(tap) {
  const count = (key) => {
    const found = new RegExp(`^# ${key} (\\d+)$`, 'm').exec(tap);
    return found ? Number(found[1]) : null;
  };
  const pass = count('pass');
  const fail = count('fail');
  if (pass === null || fail === null) return null;
  return { passed: pass, failed: fail + (count('cancelled') ?? 0) };
}

function runFile(file, prefix, reports) {
  const name = relative(ROOT, file);
  const tap = join(reports, `${name.replace(/[^A-Za-z0-9]+/g, '_')}.tap`);
  const command = [
    ...(prefix ?? []),
    FILE_RUNNER,
    file,
    '--test-reporter=spec',
    '--test-reporter-destination=stdout',
    '--test-reporter=tap',
    `--test-reporter-destination=${tap}`,
  ];
  const started = performance.now();
  return new Promise((resolveRun) => {
    const chunks = [];
    // Its own process group, so an interrupted run can end the file with everything it started.
    const child = spawn(command[0], command.slice(1), {
      cwd: ROOT,
      stdio: ['ignore', 'pipe', 'pipe'],
      detached: true,
    });
    running.add(child);
    child.stdout.on('data', (d) => chunks.push(d));
    child.stderr.on('data', (d) => chunks.push(d));
    let finished = false;
    const finish = async (code, signal, error) => {
      if (finished) return;
      finished = true;
      running.delete(child);
      const seconds = (performance.now() - started) / 1000;
      const report = await readFile(tap, 'utf8').catch(() => '');
      const counts = tapCounts(report);
      const ok = code === 0 && !!counts && counts.failed === 0;
      const failures = tapFailures(report).map((f) => ({ ...f, test: `${name} › ${f.test}` }));
      if (!ok && !failures.length)
        failures.push({
          test: `${name} ended without a report (exit ${signal ?? code})`,
          error: [],
        });
      let output = Buffer.concat(chunks).toString();
      if (error) output += `\n[e2e] could not run ${name}: ${error.message}`;
      resolveRun({
        name,
        ok,
        seconds,
        output,
        exit: signal ?? code,
        failures,
        // A file that ended without its report counts as one failed test.
        passed: counts?.passed ?? 0,
        failed: counts ? Math.max(counts.failed, ok ? 0 : 1) : 1,
      });
    };
    child.once('error', (error) => finish(null, null, error));
    child.once('close', (code, signal) => finish(code, signal));
  });
}

const running = new Set();
let interrupted = false;
for (const signal of ['SIGINT', 'SIGTERM']) {
  process.once(signal, () => {
    // No file starts after this; the running ones are ended with what they started.
    interrupted = true;
    for (const child of running) {
      try {
        process.kill(-child.pid, 'SIGTERM');
      } catch {
        // the file has ended meanwhile
      }
    }
  });
}

async function main() {
  const files = await testFiles(process.argv.slice(2));
  if (!files.length) {
    console.log('[e2e] no end-to-end tests yet');
    return 0;
  }
  const prefix = isolation();
  // Without a network of its own each file's devserver would claim the same port: one at a time.
  const jobs = prefix ? Math.min(jobsWanted(), files.length) : 1;
  if (!prefix)
    console.log('[e2e] no network namespace can be made here: the files run one at a time');
  console.log(`[e2e] ${files.length} files, ${jobs} at a time`);

  const durations = await readDurations();
  const queue = await longestFirst(files, durations);
  const reports = await mkdtemp(join(tmpdir(), 'tvh-e2e-reports-'));
  const results = [];
  const started = performance.now();
  try {
    const worker = async () => {
      for (let file = queue.shift(); file && !interrupted; file = queue.shift()) {
        const result = await runFile(file, prefix, reports);
        results.push(result);
        const mark = result.ok ? 'passed' : `FAILED (exit ${result.exit})`;
        const head = `── ${result.name}: ${mark}, ${Math.round(result.seconds)} s `;
        console.log(`\n${head.padEnd(100, '─')}\n${result.output.trimEnd()}`);
      }
    };
    await Promise.all(Array.from({ length: jobs }, worker));
  } finally {
    await rm(reports, { recursive: true, force: true });
  }

  // A failed file may have stopped early: its time would start it late next run.
  for (const r of results) if (r.ok) durations[r.name] = Math.round(r.seconds);
  await writeFile(DURATIONS, `${JSON.stringify(durations, null, 2)}\n`).catch(() => undefined);

  const failedFiles = results.filter((r) => !r.ok).map((r) => r.name);
  const passed = results.reduce((n, r) => n + r.passed, 0);
  const failed = results.reduce((n, r) => n + r.failed, 0);
  console.log(
    `\n[e2e] ${results.length} files in ${Math.round((performance.now() - started) / 1000)} s` +
      (failedFiles.length ? `; failed: ${failedFiles.join(', ')}` : ''),
  );
  console.log(`${passed} passed, ${failed} failed`);
  // TEST_DIGEST names a file for a short account of the failures (scripts/test-all prints it last).
  const digest = digestLines(
    'window',
    results.flatMap((r) => r.failures),
  );
  if (process.env.TEST_DIGEST && digest.length)
    await writeFile(process.env.TEST_DIGEST, `${digest.join('\n')}\n`);
  return failedFiles.length || results.length < files.length ? 1 : 0;
}

const status = await main();
process.exitCode = interrupted ? 130 : status;
