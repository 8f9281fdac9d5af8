// Runs inside the application's own web view (bundled by bench/run-sync-window.sh and started
// through WebDriver): the sync engine's first pull of a school, on the page's own database host
// (the bridge) and Web Crypto, against the same pages fetched with plain fetch() requests from
// the page without local writes. Answers the figures and where the engine's rows are stored;
// the driver (sync.mjs) writes the floor of those rows and prints the goal lines.
import { openEngineClient, type EngineClient } from '../../web/test/support/engineClient';
import { PAGE, STORE, plainPull, type School } from '../syncRequests';

interface FirstSync {
  server: string;
  /** The school the engine pulls, and another of the same size for the plain requests. */
  engine: School;
  plain: School;
  records: number;
  name: string;
}

interface Pulled {
  engineMs: number;
  /** Pages the engine asked for, and its passes (one per page cap). */
  pages: number;
  passes: number;
  requestsMs: number;
  requests: number;
  /** The engine's database file, table and `synchronous` setting, for the floor. */
  file: string;
  table: string;
  synchronous: number;
  pageSize: number;
  /** The page's JS heap peak during the engine's pull, where the web view tells it; else null. */
  heapPeak: number | null;
}

// Engines opened here stay open until the window closes: the driver reads their files.
const open: EngineClient[] = [];

async function time<T>(fn: () => Promise<T>): Promise<{ value: T; ms: number }> {
  const start = performance.now();
  const value = await fn();
  return { value, ms: performance.now() - start };
}

/** Chromium's non-standard heap figure; WebKit has none. */
function usedHeap(): number | null {
  const memory = (performance as unknown as { memory?: { usedJSHeapSize?: number } }).memory;
  return typeof memory?.usedJSHeapSize === 'number' ? memory.usedJSHeapSize : null;
}

/** `work`, with the largest heap figure seen while it ran (null where there is none). */
async function withHeapPeak<T>(
  work: () => Promise<T>,
): Promise<{ value: T; heapPeak: number | null }> {
  let heapPeak = usedHeap();
  const sample = () => {
    const now = usedHeap();
    if (now !== null) heapPeak = Math.max(heapPeak ?? 0, now);
  };
  const timer = heapPeak === null ? null : setInterval(sample, 20);
  try {
    const value = await work();
    sample();
    return { value, heapPeak };
  } finally {
    if (timer) clearInterval(timer);
  }
}

async function engineFor(server: string, school: School, name: string) {
  // As an administrator's area opens it, with only the students store, and no retries: a
  // failed request fails the measurement rather than hiding in a retry's wait.
  const c = await openEngineClient({
    serverUrl: server,
    token: school.token,
    schoolId: school.id,
    dbName: `bench-sync-window-${name}-${Date.now()}`,
    stores: [STORE],
    engine: { maxRetries: 0 },
  });
  open.push(c);
  return c;
}

/** The engine's full first pull of `school`, then the same pages of `plain` by plain requests. */
async function pull(server: string, school: School, plain: School, records: number, name: string) {
  const c = await engineFor(server, school, name);
  const { value: pulled, ms: engineMs } = await time(() =>
    withHeapPeak(() => c.engine.syncOne(STORE)),
  );
  if (!pulled.value) throw new Error(`the engine's pull of ${records} records failed`);
  const stored = await c.db.countLocal(STORE);
  if (stored !== records) throw new Error(`the engine stored ${stored} of ${records} records`);
  const { value: bare, ms: requestsMs } = await time(() =>
    plainPull({ url: server }, plain, null, null),
  );
  if (bare.items !== records)
    throw new Error(`the plain requests brought ${bare.items} of ${records} records`);
  const sql = c.db._getDb()!;
  const [{ file }] = await sql.select<{ file: string }>('PRAGMA database_list');
  const [{ synchronous }] = await sql.select<{ synchronous: number }>('PRAGMA synchronous');
  return {
    engineMs,
    pages: c.events.filter((x) => x.event === 'syncPage').length,
    passes: c.events.filter((x) => x.event === 'syncStart').length,
    requestsMs,
    requests: bare.requests,
    file,
    table: STORE,
    synchronous,
    pageSize: PAGE,
    heapPeak: pulled.heapPeak,
  } satisfies Pulled;
}

const bench = {
  /** A first sync: the engine on one school, the plain requests on another of the same size. */
  firstSync: (job: FirstSync) => pull(job.server, job.engine, job.plain, job.records, job.name),
  /** A school's year: one school, pulled by the engine and then by the plain requests. */
  schoolYear: (job: Omit<FirstSync, 'plain'>) =>
    pull(job.server, job.engine, job.engine, job.records, job.name),
};

(window as unknown as { __TVH_SYNC_BENCH__: typeof bench }).__TVH_SYNC_BENCH__ = bench;
