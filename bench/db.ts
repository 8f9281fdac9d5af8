// Local database benchmarks, over the real SQL plugin (build/sqlbridge). Every figure is a
// ratio against a baseline measured in the same run through the same plugin:
//   - opening a new database (schema script and one-time migrations) and reopening an existing
//     one, against loading an empty database;
//   - the heaviest read views on a school-sized database, each against a plain count of its
//     base table.

import { performance } from 'node:perf_hooks';

import { createDb } from '../web/src/db';
import { loadDatabase, type SqlHandle } from '../web/src/db/connection';
import { seedSchool } from '../web/test/schoolRows';
import { startSqlBridge } from '../web/test/sqlbridge';

const quiet = { warn: (message: string) => console.error(message) };

async function median(runs: number, once: (i: number) => Promise<void>): Promise<number> {
  const times: number[] = [];
  for (let i = 0; i < runs; i += 1) {
    const start = performance.now();
    await once(i);
    times.push(performance.now() - start);
  }
  times.sort((a, b) => a - b);
  return times[Math.floor(times.length / 2)];
}

const ratio = (x: number, base: number) => `${(x / base).toFixed(1)}×`;

async function openBenchmark(): Promise<void> {
  const runs = 5;
  const emptyLoad = await median(runs, async (i) => {
    const db = await loadDatabase(`sqlite:empty-${i}.db`);
    await db.select('SELECT 1');
    await db.close(db.path);
  });
  const fresh = await median(runs, async (i) => {
    const service = createDb({ logger: quiet });
    await service.init({ dbName: `fresh-${i}` });
    await service.close();
  });
  const reopen = await median(runs, async (i) => {
    const service = createDb({ logger: quiet });
    await service.init({ dbName: `fresh-${i}` });
    await service.close();
  });
  console.log('open (baseline: loading an empty database through the plugin)');
  console.log(`  new database, schema and migrations   ${ratio(fresh, emptyLoad)}`);
  console.log(`  existing database, schema re-run      ${ratio(reopen, emptyLoad)}`);
}

const HEAVY_VIEWS: [view: string, base: string][] = [
  ['student_risk_summary', 'students'],
  ['student_academic_stats', 'students'],
  ['student_grade_trends', 'students'],
  ['attendance_with_details', 'attendance'],
];

async function viewBenchmark(): Promise<void> {
  const service = createDb({ logger: quiet });
  const db: SqlHandle = await service.init({ dbName: 'school' });
  await seedSchool(db, {
    students: 2000,
    staff: 120,
    sections: 60,
    attendanceDays: 200,
    subjects: 10,
  });
  console.log(
    'read views on a school of 2,000 students, 120 staff, 60 sections, 200 days of attendance',
  );
  console.log('  (baseline: SELECT count(*) of the view’s base table)');
  let slowest = { view: '', factor: 0 };
  for (const [view, base] of HEAVY_VIEWS) {
    const count = await median(5, async () => {
      await db.select(`SELECT count(*) FROM ${base}`);
    });
    const read = await median(3, async () => {
      await db.select(`SELECT * FROM ${view}`);
    });
    const factor = read / count;
    if (factor > slowest.factor) slowest = { view, factor };
    console.log(`  ${view.padEnd(28)} ${ratio(read, count)} of count(*) ${base}`);
  }
  console.log(`  slowest: ${slowest.view}; its table scans (an index would serve these):`);
  const plan = await db.select<{ detail: string }>(
    `EXPLAIN QUERY PLAN SELECT * FROM ${slowest.view}`,
  );
  const scans = plan
    .map((p) => p.detail)
    .filter((d) => d.startsWith('SCAN') && !d.includes('VIRTUAL TABLE'));
  for (const scan of scans) console.log(`    ${scan}`);
  await service.close();
}

const bridge = await startSqlBridge({ install: true });
try {
  await openBenchmark();
  await viewBenchmark();
} finally {
  await bridge.stop();
}
