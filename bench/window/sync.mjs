// The first sync measured in the real window: seeds the schools on the local school server,
// starts the automation build as the end-to-end tests do, runs the bundled page script
// (syncPage.ts) inside its web view, where the engine pulls over the page's own bridge and Web
// Crypto, then writes the floor of the rows the engine stored from the application's own
// database file and prints the goal lines. Run through bench/run-sync-window.sh (a display, a
// private network: the server takes the port the application is built to talk to).
//
//   BENCH_SYNC_RECORDS=20000 BENCH_SYNC_YEAR=100000 bench/run-sync-window.sh
import { readFileSync, writeFileSync, readdirSync } from 'node:fs';
import { readFile } from 'node:fs/promises';
import { loadavg } from 'node:os';
import { appProcesses, startApp, waitForStartPage } from '../../e2e/support/app.js';
import { startDevserver } from '../../e2e/support/devserver.js';
import {
  firstSyncGoal,
  floorWrite,
  mib,
  residentPeak,
  schoolYearGoal,
  seedSchool,
  statusBytes,
} from '../syncSchool.mjs';

const RECORDS = Number(process.env.BENCH_SYNC_RECORDS ?? 20_000);
/** A school's year of records; 0 leaves the case out. */
const YEAR = Number(process.env.BENCH_SYNC_YEAR ?? 100_000);
// A ceiling for one page call, not a wait: a school's year on a loaded machine takes minutes.
const PAGE_CALL_LIMIT_MS = 3_600_000;

const load = () =>
  loadavg()
    .map((x) => x.toFixed(2))
    .join(', ');

/** The children of `pid` whose command name starts with `name` (WebKit's helper processes). */
function childrenNamed(pid, name) {
  const found = [];
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      // "pid (comm) state ppid …": the name may hold spaces, so the fields after its ")" count.
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const comm = stat.slice(stat.indexOf('(') + 1, stat.lastIndexOf(')'));
      const ppid = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (ppid === pid && comm.startsWith(name)) found.push(Number(entry));
    } catch {
      // the process ended while we looked
    }
  }
  return found;
}

/**
 * Forgets a process's resident peak so that VmHWM reads the peak from now on (Linux's
 * clear_refs "5"); false where the kernel refuses.
 */
function resetPeak(pid) {
  try {
    writeFileSync(`/proc/${pid}/clear_refs`, '5');
    return true;
  } catch {
    return false;
  }
}

/** Each process's largest resident size while `work` runs: the kernel's peak, else sampled. */
async function peaksDuring(pids, work) {
  const reset = new Map(pids.map((pid) => [pid, resetPeak(pid)]));
  const sampled = new Map(pids.map((pid) => [pid, 0]));
  const sample = () => {
    for (const pid of pids)
      sampled.set(pid, Math.max(sampled.get(pid), statusBytes(pid, 'VmRSS') ?? 0));
  };
  sample();
  const timer = setInterval(sample, 50);
  try {
    const value = await work();
    sample();
    const peaks = new Map(
      pids.map((pid) => [
        pid,
        reset.get(pid)
          ? { bytes: residentPeak(pid), how: 'kernel peak since the pull began' }
          : { bytes: sampled.get(pid), how: 'largest resident size sampled every 50 ms' },
      ]),
    );
    return { value, peaks };
  } finally {
    clearInterval(timer);
  }
}

async function inPage(driver, bundle, call, job) {
  const outcome = await driver.executeAsyncScript(
    `const done = arguments[arguments.length - 1];
     if (!window.__TVH_SYNC_BENCH__) { ${bundle} }
     window.__TVH_SYNC_BENCH__[arguments[0]](arguments[1]).then(
       (value) => done({ value }),
       (e) => done({ error: String((e && e.message) || e) }));`,
    call,
    job,
  );
  if (outcome.error) throw new Error(`the page's ${call} failed: ${outcome.error}`);
  return outcome.value;
}

const rate = (count, ms) => `${Math.round((count * 1000) / ms).toLocaleString('en-GB')}/s`;

const floorOf = (pulled) =>
  floorWrite({
    file: pulled.file,
    table: pulled.table,
    synchronous: pulled.synchronous,
    page: pulled.pageSize,
  });

const bundle = await readFile(process.argv[2], 'utf8');
console.log(`[bench] load average at the start (1, 5, 15 min): ${load()}`);
const server = await startDevserver();
try {
  console.log(
    `[bench] seeding schools of ${RECORDS.toLocaleString('en-GB')} (twice) and ${YEAR.toLocaleString('en-GB')} students`,
  );
  const engineSchool = await seedSchool(server, RECORDS, 0x100000);
  const plainSchool = await seedSchool(server, RECORDS, 0x200000);
  const yearSchool = YEAR > 0 ? await seedSchool(server, YEAR, 0x500000) : null;

  const app = await startApp();
  try {
    await waitForStartPage(app.driver);
    await app.driver.manage().setTimeouts({ script: PAGE_CALL_LIMIT_MS });
    const [appPid] = await appProcesses(app.dirs);
    const [webPid] = appPid ? childrenNamed(appPid, 'WebKitWebProces') : [];

    const first = await inPage(app.driver, bundle, 'firstSync', {
      server: server.url,
      engine: engineSchool,
      plain: plainSchool,
      records: RECORDS,
      name: 'first',
    });
    const floorMs = floorOf(first);
    console.log(
      firstSyncGoal({
        records: RECORDS,
        where: 'in window',
        engineMs: first.engineMs,
        requestsMs: first.requestsMs,
        floorMs,
      }),
    );
    console.log(
      `[bench] first pull of ${RECORDS} records in the window: engine ${first.engineMs.toFixed(0)} ms ` +
        `(${rate(RECORDS, first.engineMs)}, ${first.pages} requests); the same ${first.requests} ` +
        `requests from the page without local writes ${first.requestsMs.toFixed(0)} ms ` +
        `(${(first.requestsMs / first.requests).toFixed(1)} ms per page), ratio ` +
        `${(first.engineMs / first.requestsMs).toFixed(2)} of the requests alone; floor of the local ` +
        `writes ${floorMs.toFixed(0)} ms (${(floorMs / RECORDS).toFixed(3)} ms a record, a ` +
        `transaction per page of ${first.pageSize} at synchronous=${first.synchronous} as the plugin ` +
        `opens the file; the engine writes behind its requests, several pages a transaction)`,
    );

    if (yearSchool) {
      const watched = [webPid, appPid].filter(Boolean);
      const { value: year, peaks } = await peaksDuring(watched, () =>
        inPage(app.driver, bundle, 'schoolYear', {
          server: server.url,
          engine: yearSchool,
          records: YEAR,
          name: 'year',
        }),
      );
      const yearFloorMs = floorOf(year);
      console.log(
        schoolYearGoal({
          records: YEAR,
          where: 'in window',
          engineMs: year.engineMs,
          passes: year.passes,
          requests: year.requests,
          requestsMs: year.requestsMs,
          floorMs: yearFloorMs,
        }),
      );
      const peakOf = (pid) => {
        const peak = pid ? peaks.get(pid) : undefined;
        return peak ? `${mib(peak.bytes)} (${peak.how})` : 'unknown (process not found)';
      };
      const heap =
        year.heapPeak === null
          ? 'the web view exposes no JS heap figure (no performance.memory)'
          : `the page's JS heap peak ${mib(year.heapPeak)} (performance.memory)`;
      console.log(
        `[bench]   memory during the year's pull: ${heap}; the web process's resident peak ` +
          `${peakOf(webPid)}; the application process's (the SQL host, the plugin runs in it) ` +
          `${peakOf(appPid)}`,
      );
    }
  } finally {
    await app.stop({ removeFolders: true });
  }
} finally {
  await server.stop();
}
console.log(`[bench] load average at the end (1, 5, 15 min): ${load()}`);
