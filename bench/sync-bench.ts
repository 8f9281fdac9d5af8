// Sync engine throughput against the local school server on loopback, on the real SQL plugin.
//
// 1. A full first pull of N students (default 20,000) by the engine, against the same pages
//    fetched with plain GraphQL requests without any local writes plus the floor of the local
//    writes: the very rows the engine stored (sealed, with their search rows and indexes)
//    written to the same tables with SQLite directly, one transaction per page, as the plugin
//    opens a database. The same requests with the same atomic page writes split the difference
//    into local writes and the engine's work.
// 2. A school's year: a first pull of Y records (default 100,000), many passes of the page cap
//    one after the other, against its requests alone plus the floor of its local writes, with
//    the peak memory of this process (the page's side) and of the SQL host.
// 3. A push of M queued edits (default 2,000) by the engine, pass after pass until the queue is
//    empty, against the same pushes and pulls sent as plain GraphQL requests with the same queue
//    and record writes.
// Each side works on its own schools of the same sizes, so neither pulls the other's changes;
// the push works on a school of M students, since every pass reads the whole local store.
// Prints records (changes) per second and the ratio engine / plain.
//
//   BENCH_SYNC_RECORDS=20000 BENCH_SYNC_YEAR=100000 BENCH_SYNC_CHANGES=2000 bench/run-sync.sh
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { performance } from 'node:perf_hooks';
import Database from 'better-sqlite3';
import { print } from 'graphql';
import { installSqlBridge } from '../web/test/sqlbridge';
import { Devserver } from '../web/test/support/devserverProcess';
import { openEngineClient, type EngineClient } from '../web/test/support/engineHarness';
import { wireChange } from '../web/src/sync/engine/syncEngine';
import { adminSyncConfigs } from '../web/src/sync/operations/library';
import type { QueuedChange } from '../web/src/sync/engine/types';
import { goalLine } from './goal.mjs';

const RECORDS = Number(process.env.BENCH_SYNC_RECORDS ?? 20_000);
const CHANGES = Number(process.env.BENCH_SYNC_CHANGES ?? 2_000);
/** A school's year of records; 0 leaves the case out. */
const YEAR = Number(process.env.BENCH_SYNC_YEAR ?? 100_000);
const PAGE = 50;
const STORE = 'students';

const hex = (n: number) => n.toString(16).padStart(24, '0');

interface School {
  id: string;
  token: string;
}

async function seedSchool(server: Devserver, n: number, from: number): Promise<School> {
  const seeded = await server.seed({
    school: { email: `admin${from}@school.test`, password: 'adminpass', name: `School ${from}` },
  });
  const school = { id: seeded.school.id, token: seeded.school.token };
  // In slices, so no single request body grows large.
  for (let start = 0; start < n; start += 2_000) {
    const students = Array.from({ length: Math.min(2_000, n - start) }, (_, i) => {
      const k = from + start + i;
      return {
        id: hex(k),
        firstName: `First${k}`,
        lastName: `Last${k}`,
        studentId: `S-${k}`,
        house: 'Blue',
        email: `student${k}@school.test`,
      };
    });
    await server.control('POST', '/seed', { schoolId: school.id, records: { students } });
  }
  return school;
}

function client(server: Devserver, school: School, name: string) {
  return openEngineClient({
    serverUrl: server.url,
    token: school.token,
    schoolId: school.id,
    dbName: `bench-${process.pid}-${name}`,
    stores: [STORE],
    engine: { maxRetries: 0 },
  });
}

/** A plain GraphQL request: fetch, JSON, no client library in between. */
async function gql(
  server: Devserver,
  school: School,
  query: string,
  variables: Record<string, unknown>,
): Promise<Record<string, unknown>> {
  const res = await fetch(`${server.url}/graphql`, {
    method: 'POST',
    headers: { 'content-type': 'application/json', authorization: `Bearer ${school.token}` },
    body: JSON.stringify({ query, variables }),
  });
  const json = (await res.json()) as { data?: Record<string, unknown>; errors?: unknown[] };
  if (json.errors?.length) throw new Error(JSON.stringify(json.errors));
  return json.data ?? {};
}

interface Page {
  hasMore: boolean;
  cursor: string | null;
  lastSync: string | null;
  items: Array<{ id: string } & Record<string, unknown>>;
}

const entry = adminSyncConfigs().find((c) => c.storeName === STORE)!;
const PULL = print(entry.syncQuery!);
const PUSH = print(entry.syncMutation!);

/**
 * Every page since `since`, each written as the engine writes a page (unless `c` is null: the
 * requests alone); answers the new cursor.
 */
async function plainPull(
  server: Devserver,
  school: School,
  c: EngineClient | null,
  since: string | null,
): Promise<{ lastSync: string | null; items: number; requests: number }> {
  let cursor: string | null = null;
  let lastSync = since;
  let items = 0;
  let requests = 0;
  for (;;) {
    const data = await gql(server, school, PULL, {
      input: {
        storeName: STORE,
        since,
        cursor,
        limit: PAGE,
        auth: { id: school.id, type: 'admin' },
      },
    });
    requests += 1;
    const page = data[entry.syncName] as Page;
    if (c && page.items.length > 0) await c.db.bulkPutAtomic(STORE, page.items, { queue: false });
    items += page.items.length;
    lastSync = page.lastSync ?? lastSync;
    cursor = page.cursor;
    if (!page.hasMore || !cursor) break;
  }
  if (c && lastSync) await c.db.setMeta(`lastSync_${STORE}`, lastSync);
  return { lastSync, items, requests };
}

/**
 * The rows of `table` as `c` stores them, written again with SQLite directly into a new file
 * holding the same table, indexes, triggers and search tables, with the plugin's settings, one
 * transaction per page: what the local writes cost with no bridge, sealing or bookkeeping.
 */
async function floorWrite(c: EngineClient, table: string): Promise<number> {
  const sql = c.db._getDb()!;
  const [{ file }] = await sql.select<{ file: string }>('PRAGMA database_list');
  const [{ synchronous }] = await sql.select<{ synchronous: number }>('PRAGMA synchronous');
  // In slices: a school's year of sealed rows is more than one answer of the host can carry.
  const slice = (after: number) =>
    sql.select<Record<string, unknown>>(
      `SELECT rowid AS row_number, * FROM ${table} WHERE rowid > ? ORDER BY rowid LIMIT 5000`,
      [after],
    );
  const source = new Database(file, { readonly: true });
  const objects = source
    .prepare(`SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL`)
    .all() as Array<{ type: string; name: string; sql: string }>;
  source.close();
  const triggers = objects.filter((o) => o.type === 'trigger' && o.sql.includes(` ON ${table} `));
  const fed = objects.filter(
    (o) => /^CREATE VIRTUAL TABLE/i.test(o.sql) && triggers.some((t) => t.sql.includes(o.name)),
  );
  const own = objects.filter((o) => o.type === 'table' && o.name === table);
  const indexes = objects.filter((o) => o.type === 'index' && o.sql.includes(` ON ${table}(`));
  const dir = mkdtempSync(join(tmpdir(), 'tvh-floor-'));
  const floor = new Database(join(dir, 'floor.db'));
  try {
    floor.pragma('journal_mode = WAL');
    floor.pragma('secure_delete = ON');
    floor.pragma(`synchronous = ${synchronous}`);
    for (const o of [...own, ...fed, ...indexes, ...triggers]) floor.exec(o.sql);
    let rows = await slice(0);
    const columns = Object.keys(rows[0] ?? {}).filter((k) => k !== 'row_number');
    const insert = floor.prepare(
      `INSERT INTO ${table} (${columns.join(', ')}) VALUES (${columns.map(() => '?').join(', ')})`,
    );
    const writePage = floor.transaction((page: Record<string, unknown>[]) => {
      for (const row of page) insert.run(columns.map((k) => row[k]));
    });
    // Only the writes are timed.
    let ms = 0;
    while (rows.length > 0) {
      const start = performance.now();
      for (let i = 0; i < rows.length; i += PAGE) writePage(rows.slice(i, i + PAGE));
      ms += performance.now() - start;
      rows = await slice(Number(rows[rows.length - 1].row_number));
    }
    return ms;
  } finally {
    floor.close();
    rmSync(dir, { recursive: true, force: true });
  }
}

async function queueEdits(c: EngineClient, from: number) {
  for (let i = 0; i < CHANGES; i++)
    await c.db.put(STORE, { id: hex(from + i), firstName: `Edited${i}` }, { queue: true });
}

/** Whether a change is still waiting to be sent: one is read (and opened), not the queue. */
async function anyPending(c: EngineClient): Promise<boolean> {
  return (await c.db.getPendingChanges(STORE, 1)).length > 0;
}

/** The largest resident size and heap of this process while `work` runs, sampled. */
async function peakMemory<T>(
  work: () => Promise<T>,
): Promise<{ value: T; rss: number; heap: number }> {
  let rss = 0;
  let heap = 0;
  const sample = () => {
    const m = process.memoryUsage();
    rss = Math.max(rss, m.rss);
    heap = Math.max(heap, m.heapUsed);
  };
  const timer = setInterval(sample, 20);
  try {
    const value = await work();
    sample();
    return { value, rss, heap };
  } finally {
    clearInterval(timer);
  }
}

/** A process's peak resident size over its life, from the kernel; null where unknown. */
function residentPeak(pid: number | undefined): number | null {
  if (!pid) return null;
  try {
    const kb = /VmHWM:\s+(\d+) kB/.exec(readFileSync(`/proc/${pid}/status`, 'utf8'));
    return kb ? Number(kb[1]) * 1024 : null;
  } catch {
    return null;
  }
}

const mib = (bytes: number | null) =>
  bytes === null ? 'unknown' : `${Math.round(bytes / 1_048_576).toLocaleString('en-GB')} MiB`;

/** A school's year pulled by the engine, with what it holds in memory meanwhile. */
async function schoolYear(server: Devserver, bridge: { pid?: number }, open: EngineClient[]) {
  const school = await seedSchool(server, YEAR, 0x500000);
  const c = await client(server, school, 'year');
  open.push(c);
  const t = performance.now();
  const { value: ok, rss, heap } = await peakMemory(() => c.engine.syncOne(STORE));
  const engineMs = performance.now() - t;
  if (!ok) throw new Error('the engine pull of a school year failed');
  const passes = c.events.filter((x) => x.event === 'syncStart').length;
  const pulled = await c.db.countLocal(STORE);
  if (pulled !== YEAR) throw new Error(`pulled ${pulled} of a year's ${YEAR}`);
  const r = performance.now();
  const bare = await plainPull(server, school, null, null);
  const requestsMs = performance.now() - r;
  const floorMs = await floorWrite(c, STORE);
  console.log(
    goalLine(
      `first sync of a school year, ${YEAR} records, against requests plus the local floor`,
      'Node',
      engineMs / (requestsMs + floorMs),
      1.5,
      `engine ${engineMs.toFixed(0)} ms in ${passes} passes, the same ${bare.requests} requests without local writes ${requestsMs.toFixed(0)} ms + the same rows written with SQLite directly ${floorMs.toFixed(0)} ms`,
    ),
  );
  console.log(
    `[bench]   memory during the year's pull: this process (the page's side) peak resident ${mib(rss)}, ` +
      `peak heap ${mib(heap)}; the SQL host's peak resident over the whole run ${mib(residentPeak(bridge.pid))}`,
  );
}

function rate(count: number, ms: number): string {
  return `${Math.round((count * 1000) / ms).toLocaleString('en-GB')}/s`;
}

async function main() {
  // A test worker's server: it stops when this process ends (its input is our pipe).
  const server = await Devserver.shared();
  const bridge = await installSqlBridge();
  const open: EngineClient[] = [];
  try {
    console.log(
      `[bench] seeding schools of ${RECORDS.toLocaleString('en-GB')} and ${CHANGES.toLocaleString('en-GB')} students`,
    );
    const engineSchool = await seedSchool(server, RECORDS, 0x100000);
    const plainSchool = await seedSchool(server, RECORDS, 0x200000);
    const enginePushSchool = await seedSchool(server, CHANGES, 0x300000);
    const plainPushSchool = await seedSchool(server, CHANGES, 0x400000);
    const e = await client(server, engineSchool, 'engine');
    const p = await client(server, plainSchool, 'plain');
    const ep = await client(server, enginePushSchool, 'engine-push');
    const pp = await client(server, plainPushSchool, 'plain-push');
    open.push(e, p, ep, pp);

    // First pull: the engine, the same requests with the same page writes, and the requests
    // alone. The differences say where the time goes: local writes (plain − requests) and the
    // engine's own work (engine − plain).
    let t = performance.now();
    if (!(await e.engine.syncOne(STORE))) throw new Error('the engine pull failed');
    const enginePullMs = performance.now() - t;
    const engineRequests = e.events.filter((x) => x.event === 'syncPage').length;
    t = performance.now();
    const plain = await plainPull(server, plainSchool, p, null);
    const plainPullMs = performance.now() - t;
    t = performance.now();
    const bare = await plainPull(server, plainSchool, null, null);
    const requestsMs = performance.now() - t;
    const pulled = (await e.db.getAll(STORE)).length;
    if (pulled !== RECORDS || plain.items !== RECORDS || bare.items !== RECORDS)
      throw new Error(`pulled ${pulled}, ${plain.items} and ${bare.items} of ${RECORDS}`);
    const floorMs = await floorWrite(p, STORE);
    const floorLine = requestsMs + floorMs;
    console.log(
      goalLine(
        `first sync of ${RECORDS} records against requests plus the local floor`,
        'Node',
        enginePullMs / floorLine,
        1.5,
        `engine ${enginePullMs.toFixed(0)} ms, the same requests without local writes ${requestsMs.toFixed(0)} ms + the same rows written with SQLite directly ${floorMs.toFixed(0)} ms`,
      ),
    );
    console.log(
      `[bench] first pull of ${RECORDS} records: engine ${enginePullMs.toFixed(0)} ms ` +
        `(${rate(RECORDS, enginePullMs)}, ${engineRequests} requests); the same ${bare.requests} ` +
        `requests without local writes ${requestsMs.toFixed(0)} ms ` +
        `(${(requestsMs / bare.requests).toFixed(1)} ms per page); ` +
        `ratio ${(enginePullMs / requestsMs).toFixed(2)} of the requests alone`,
    );
    const localMs = plainPullMs - requestsMs;
    console.log(
      `[bench]   where the time goes: server answers and transfer ${requestsMs.toFixed(0)} ms, ` +
        `local page writes ${localMs.toFixed(0)} ms ` +
        `(${(localMs / RECORDS).toFixed(3)} ms a record; plain requests with writes ${plainPullMs.toFixed(0)} ms), ` +
        `engine bookkeeping ${(enginePullMs - plainPullMs).toFixed(0)} ms; ` +
        `floor of the local writes ${floorMs.toFixed(0)} ms (${(floorMs / RECORDS).toFixed(3)} ms a record): ` +
        `local writes ${(localMs / floorMs).toFixed(2)}× the floor`,
    );

    if (YEAR > 0) await schoolYear(server, bridge, open);

    // Push of queued edits: 50 per pass, each pass followed by its pull.
    if (!(await ep.engine.syncOne(STORE))) throw new Error('the engine pull failed');
    await plainPull(server, plainPushSchool, pp, null);
    await queueEdits(ep, 0x300000);
    await queueEdits(pp, 0x400000);
    // Only the engine's passes are timed: asking whether anything is left is the benchmark's
    // work, not the engine's. It opens one queued change, not all that are left, so no opening
    // work or garbage of its own is left for a timed pass to meet.
    let enginePushMs = 0;
    let passes = 0;
    while (await anyPending(ep)) {
      t = performance.now();
      if (!(await ep.engine.syncOne(STORE))) throw new Error('an engine push pass failed');
      enginePushMs += performance.now() - t;
      passes += 1;
    }

    t = performance.now();
    let cursor = await pp.db.getMeta(`lastSync_${STORE}`);
    let plainRequests = 0;
    for (;;) {
      const batch = (await pp.db.getPendingChanges(STORE, PAGE)) as QueuedChange[];
      if (batch.length === 0) break;
      const ids = batch.map((c) => c.changeId);
      await pp.db.markSyncing(ids);
      const data = await gql(server, plainPushSchool, PUSH, {
        input: {
          storeName: STORE,
          changes: batch.map(wireChange),
          auth: { id: plainPushSchool.id, type: 'admin' },
        },
      });
      plainRequests += 1;
      const result = Object.values(data)[0] as { success: boolean };
      if (!result.success) throw new Error('a plain push was refused');
      await pp.db.markSynced(ids);
      await pp.db.clearDirty(
        STORE,
        batch.map((c) => c.recordId),
      );
      const pulledBack = await plainPull(server, plainPushSchool, pp, cursor);
      plainRequests += pulledBack.requests;
      cursor = pulledBack.lastSync;
    }
    const plainPushMs = performance.now() - t;
    const last = (await ep.db.get(STORE, hex(0x300000 + CHANGES - 1))) as Record<string, unknown>;
    const edited = last?.firstName;
    if (edited !== `Edited${CHANGES - 1}`) throw new Error(`the last edit reads ${edited}`);
    console.log(
      goalLine(
        `queued pushes of ${CHANGES} changes`,
        'Node',
        enginePushMs / plainPushMs,
        1.5,
        `engine ${enginePushMs.toFixed(0)} ms, plain requests with the same bookkeeping ${plainPushMs.toFixed(0)} ms`,
      ),
    );
    console.log(
      `[bench] push of ${CHANGES} queued changes: engine ${enginePushMs.toFixed(0)} ms ` +
        `(${rate(CHANGES, enginePushMs)}, ${passes} passes), plain ${plainPushMs.toFixed(0)} ms ` +
        `(${rate(CHANGES, plainPushMs)}, ${plainRequests} requests with the same bookkeeping); ` +
        `ratio ${(enginePushMs / plainPushMs).toFixed(2)} (goal ≤ 1.5)`,
    );
    console.log(
      `[bench]   the engine's own work over plain: ${((enginePushMs - plainPushMs) / passes).toFixed(0)} ms ` +
        `per pass of ${PAGE} (planning the batch, its pull read back and merged)`,
    );
  } finally {
    for (const c of open) c.close();
    await bridge.stop();
  }
}

main().catch((err) => {
  console.error('[bench] failed:', err);
  process.exit(1);
});
