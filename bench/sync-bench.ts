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
import { performance } from 'node:perf_hooks';
import { installSqlBridge } from '../web/test/sqlbridge';
import { Devserver } from '../web/test/support/devserverProcess';
import { openEngineClient, type EngineClient } from '../web/test/support/engineHarness';
import { wireChange } from '../web/src/sync/engine/syncEngine';
import type { QueuedChange } from '../web/src/sync/engine/types';
import { goalLine } from './goal.mjs';
import { PAGE, PUSH, STORE, gql, plainPull, type School } from './syncRequests';
import {
  firstSyncGoal,
  floorWrite,
  hex,
  mib,
  residentPeak,
  schoolYearGoal,
  seedSchool,
} from './syncSchool.mjs';

const RECORDS = Number(process.env.BENCH_SYNC_RECORDS ?? 20_000);
const CHANGES = Number(process.env.BENCH_SYNC_CHANGES ?? 2_000);
/** A school's year of records; 0 leaves the case out. */
const YEAR = Number(process.env.BENCH_SYNC_YEAR ?? 100_000);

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

/** The floor of the local writes of the rows `c` stores in `table` (see syncSchool.mjs). */
async function floorOf(c: EngineClient, table: string): Promise<number> {
  const sql = c.db._getDb()!;
  const [{ file }] = await sql.select<{ file: string }>('PRAGMA database_list');
  const [{ synchronous }] = await sql.select<{ synchronous: number }>('PRAGMA synchronous');
  return floorWrite({ file, table, synchronous, page: PAGE });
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
  const floorMs = await floorOf(c, STORE);
  console.log(
    schoolYearGoal({
      records: YEAR,
      where: 'Node',
      engineMs,
      passes,
      requests: bare.requests,
      requestsMs,
      floorMs,
    }),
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
    const floorMs = await floorOf(p, STORE);
    console.log(
      firstSyncGoal({
        records: RECORDS,
        where: 'Node',
        engineMs: enginePullMs,
        requestsMs,
        floorMs,
      }),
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
